#pragma once
// The player's preferences: the four switches of the menu and the controls, with their keys in
// the store. The controller decides when they are saved and what a switch may hold.

#include "Scripts/Controls/Bindings.h"

namespace host {
class Log;
class PersistentStore;
}  // namespace host

/// A switch of the menu.
enum class Preference { Music = 0, Sound = 1, GUI = 2, Record = 3 };

class Preferences {
 public:
  /// Whether the preference is on; false for no preference.
  bool On(Preference p) const;
  /// Turns the preference on or off; no preference changes nothing.
  void Set(Preference p, bool on);
  /// The player's controls.
  const Bindings& bindings() const { return bindings_; }
  /// The player's controls, to rebind.
  Bindings& bindings() { return bindings_; }

  /// Reads the switches and the controls from the store; a missing switch reads as its default
  /// (all on but the record), any positive number as on.
  void Load(const host::PersistentStore& store, host::Log& log);
  /// Writes every switch and the controls into the store (without flushing it).
  void Save(host::PersistentStore& store) const;

 private:
  bool musicOn_ = true, soundOn_ = true, guiOn_ = true, record_ = false;
  Bindings bindings_;
};
