#pragma once
// The menu's preference switches.

class PreferenceSwitch {
 public:
  /// Which preference a switch changes.
  enum class Which { Music = 0, Sound = 1, GUI = 2, Record = 3 };
};
