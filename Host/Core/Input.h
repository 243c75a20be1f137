#pragma once
// Keys, the primary pointer, touches and game pads, as of the current frame. As on a phone, the
// first finger down also drives the primary pointer (position, press and release) until it lifts,
// so whatever reacts to a click reacts to a tap.

#include <array>
#include <vector>

#include "Host/Core/Gamepads.h"
#include "Host/Core/InputEvent.h"
#include "Host/Core/Math.h"
#include "Host/Core/Screen.h"

namespace host {

/// What the player last pressed with.
enum class InputDevice { None, Keys, Pointer, Touch, Pad };

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger on the screen.
struct Touch {
  int fingerId = 0;
  Vec2 position{};       ///< pixels from the bottom-left
  Vec2 deltaPosition{};  ///< movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  /// Held now.
  bool GetKey(Key k) const { return held_[Index(k)]; }
  /// Pressed during this frame.
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  /// Released during this frame.
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }
  /// The primary pointer button is held.
  bool GetMouseButton() const { return mouseHeld_; }
  /// The primary pointer button was pressed this frame.
  bool GetMouseButtonDown() const { return mouseDown_; }
  /// The primary pointer button was released this frame.
  bool GetMouseButtonUp() const { return mouseUp_; }
  /// The pointer position in pixels from the bottom-left.
  Vec2 mousePosition() const { return mouse_; }
  /// The pointer was last moved by a finger rather than by the mouse.
  bool pointerFromTouch() const { return pointerFromTouch_; }
  /// Fingers on the screen this frame (including those that ended this frame).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Finger i of this frame.
  const Touch& GetTouch(int i) const { return touches_[static_cast<size_t>(i)]; }
  /// All fingers of this frame.
  const std::vector<Touch>& touches() const { return touches_; }

  /// Held now on the lead pad (sticks and triggers past their travel count as buttons).
  bool GetPadButton(PadButton b) const { return pads_.Held(b); }
  /// Pressed during this frame on the lead pad.
  bool GetPadButtonDown(PadButton b) const { return pads_.Down(b); }
  /// Released during this frame on the lead pad.
  bool GetPadButtonUp(PadButton b) const { return pads_.Up(b); }
  /// The game pads plugged in.
  const Gamepads& pads() const { return pads_; }
  /// The first key pressed this frame, or Key::Count.
  Key firstKeyDown() const { return firstKeyDown_; }
  /// What the player last pressed a key, the pointer, a finger or a pad button with.
  InputDevice lastDevice() const { return lastDevice_; }

  /// Starts a frame: forgets this-frame presses, drops ended touches, settles touch phases.
  void BeginFrame();
  /// Applies one event; positions are converted with the screen size.
  void Apply(const InputEvent& e, const Screen& screen);
  /// Releases everything held (when focus is lost).
  void ReleaseAll();
  /// Hides this frame from its readers: nothing held or pressed, fingers gone; the pads stay
  /// plugged in and the last device stays known.
  void Suppress();

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  void ReleasePointerFinger();
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
  Vec2 mouse_{};
  static constexpr int kNoFinger = -1;
  int pointerFinger_ = kNoFinger;  ///< the finger that holds the pointer
  bool pointerFromTouch_ = false;
  std::vector<int> liftNextFrame_;  ///< fingers that lifted in the frame they touched
  std::vector<Touch> touches_;
  Gamepads pads_;
  Key firstKeyDown_ = Key::Count;
  InputDevice lastDevice_ = InputDevice::None;
};

}  // namespace host
