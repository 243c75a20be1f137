#pragma once
// The game pads plugged in, as of the current frame. Several may be plugged in at once; the
// first one pressed takes the lead and is the one the game reads, until it is unplugged. A
// stick or a trigger counts as a button: pressed once pushed past kPressTravel, released only
// once back under kReleaseTravel, so a stick resting a little off centre never presses anything
// and one held near the threshold does not flicker.

#include <array>
#include <vector>

#include "Host/Core/InputEvent.h"

namespace host {

class Gamepads {
 public:
  /// How far a stick or trigger must go (of its whole travel) to press its button.
  static constexpr float kPressTravel = 0.5f;
  /// How far back it must come to release it.
  static constexpr float kReleaseTravel = 0.3f;
  /// Pads are numbered from 0 to this (the smallest free number when one is plugged in).
  static constexpr int kMostPad = 15;
  /// No pad leads.
  static constexpr int kNone = -1;

  /// Held now on the lead pad.
  bool Held(PadButton b) const { return held_[Index(b)]; }
  /// Pressed during this frame on the lead pad.
  bool Down(PadButton b) const { return down_[Index(b)]; }
  /// Released during this frame on the lead pad.
  bool Up(PadButton b) const { return up_[Index(b)]; }
  /// Some button of the lead pad was pressed this frame: the first one, else Count.
  PadButton FirstDown() const { return firstDown_; }
  /// The lead pad's position of an axis.
  float Axis(PadAxis a) const;
  /// The number of the lead pad, or kNone.
  int lead() const { return lead_; }
  /// The lead pad was unplugged during this frame.
  bool leadLost() const { return leadLost_; }
  /// Pads plugged in.
  int count() const { return static_cast<int>(pads_.size()); }

  /// Starts a frame: forgets this-frame presses and losses.
  void BeginFrame();
  /// Applies a pad event; other events are ignored. A pad heard of without having been added
  /// is added.
  void Apply(const InputEvent& e);
  /// Releases every button and centres every axis (when focus is lost).
  void ReleaseAll();

 private:
  static constexpr size_t kButtons = static_cast<size_t>(PadButton::Count);
  static constexpr size_t kAxes = static_cast<size_t>(PadAxis::Count);
  static size_t Index(PadButton b) { return static_cast<size_t>(b); }
  struct Pad {
    int id = 0;
    std::array<bool, kButtons> held{};
    std::array<float, kAxes> axes{};
  };
  Pad* Find(int id);
  Pad& Add(int id);
  void Remove(int id);
  void Set(Pad& pad, PadButton b, bool held);
  void MoveAxis(Pad& pad, PadAxis a, float value);

  std::vector<Pad> pads_;
  int lead_ = kNone;
  bool leadLost_ = false;
  std::array<bool, kButtons> held_{}, down_{}, up_{};
  PadButton firstDown_ = PadButton::Count;
};

}  // namespace host
