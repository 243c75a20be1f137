/*
 * Folds input events into a per-frame picture of keys, pointer, touches and pads. BeginFrame
 * clears the marks of the last frame and must come before Apply adds the new events one by one.
 * ReleaseAll ends what is held and leaves release marks to read, whereas Suppress wipes the state
 * without leaving them.
 */
#include "Host/Core/Input.h"

#include <algorithm>

namespace host {

void Input::BeginFrame() {
  pads_.BeginFrame();
  firstKeyDown_ = Key::Count;
  down_.fill(false);
  up_.fill(false);
  mouseDown_ = mouseUp_ = false;
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Runs after the clearing above: the touch stays readable as Ended for this frame, and the
  // mouseUp_ set here would otherwise be lost.
  for (const int id : liftNextFrame_)
    for (Touch& t : touches_)
      if (t.fingerId == id) {
        t.phase = TouchPhase::Ended;
        if (id == pointerFinger_) ReleasePointerFinger();
      }
  liftNextFrame_.clear();
}

void Input::Apply(const InputEvent& e, const Screen& screen) {
  // The event's y runs down from the top, so it is flipped: 0.25 on a screen 200 high becomes 150.
  const Vec2 pixels{e.x * static_cast<float>(screen.width), (1.0f - e.y) * static_cast<float>(screen.height)};
  // Ended touches are skipped, so a finger id used again in the same frame starts a new touch.
  auto finger = [&]() -> Touch* {
    for (Touch& t : touches_)
      if (t.fingerId == e.id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
  };
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
      if (e.key >= Key::Count) break;
      // A KeyDown for a key already held, such as a repeat, is no new press.
      if (!held_[Index(e.key)]) {
        down_[Index(e.key)] = true;
        if (firstKeyDown_ == Key::Count) firstKeyDown_ = e.key;
      }
      held_[Index(e.key)] = true;
      lastDevice_ = InputDevice::Keys;
      break;
    case T::KeyUp:
      if (e.key >= Key::Count) break;
      if (held_[Index(e.key)]) up_[Index(e.key)] = true;
      held_[Index(e.key)] = false;
      break;
    // While a finger holds the pointer the mouse leaves it alone, so one press is never counted twice.
    case T::PointerDown:
      if (pointerFinger_ != kNoFinger) break;
      mouse_ = pixels;
      pointerFromTouch_ = false;
      if (!mouseHeld_) mouseDown_ = true;
      mouseHeld_ = true;
      lastDevice_ = InputDevice::Pointer;
      break;
    case T::PointerMove:
      if (pointerFinger_ != kNoFinger) break;
      mouse_ = pixels;
      pointerFromTouch_ = false;
      break;
    case T::PointerUp:
      if (pointerFinger_ != kNoFinger) break;
      if (mouseHeld_) mouseUp_ = true;
      mouseHeld_ = false;
      break;
    case T::TouchDown:
      if (finger()) break;
      touches_.push_back({e.id, pixels, {}, TouchPhase::Began});
      lastDevice_ = InputDevice::Touch;
      // The first finger takes the pointer, unless the mouse button holds it already.
      if (pointerFinger_ == kNoFinger && !mouseHeld_) {
        pointerFinger_ = e.id;
        pointerFromTouch_ = true;
        mouse_ = pixels;
        mouseDown_ = mouseHeld_ = true;
      }
      break;
    case T::TouchMove:
      if (Touch* t = finger()) {
        // Moves within a frame add up: 3 and then 4 pixels right give a delta of 7.
        t->deltaPosition += pixels - t->position;
        t->position = pixels;
        // Began must survive a move, or TouchUp in the same frame would end the touch at once and
        // hide its start.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        if (e.id == pointerFinger_) mouse_ = pixels;
      }
      break;
    case T::TouchUp:
      if (Touch* t = finger()) {
        // A tap quicker than a frame still shows its press: it ends in the next frame.
        if (t->phase == TouchPhase::Began) {
          liftNextFrame_.push_back(e.id);
          break;
        }
        t->phase = TouchPhase::Ended;
        if (e.id == pointerFinger_) ReleasePointerFinger();
      }
      break;
    case T::PadAdded:
    case T::PadRemoved:
    case T::PadButtonDown:
    case T::PadButtonUp:
    case T::PadAxisMoved:
      pads_.Apply(e);
      // FirstDown stays Count until the lead pad presses something, so plugging in or a slight
      // stick drift does not by itself switch the device.
      if (pads_.FirstDown() != PadButton::Count) lastDevice_ = InputDevice::Pad;
      break;
    default:
      break;
  }
}

void Input::ReleaseAll() {
  pads_.ReleaseAll();
  for (size_t i = 0; i < kKeys; ++i) {
    if (held_[i]) up_[i] = true;
    held_[i] = false;
  }
  if (mouseHeld_) mouseUp_ = true;
  mouseHeld_ = false;
  pointerFinger_ = kNoFinger;
  // The touches all end right now, so no delayed lift may remain.
  liftNextFrame_.clear();
  for (Touch& t : touches_) t.phase = TouchPhase::Ended;
}

void Input::Suppress() {
  // Worked on as a copy, because the reset below replaces pads_ too. BeginFrame follows ReleaseAll
  // to wipe the release marks it leaves.
  Gamepads pads = pads_;
  pads.ReleaseAll();
  pads.BeginFrame();
  const InputDevice device = lastDevice_;
  *this = Input();
  pads_ = pads;
  lastDevice_ = device;
}

// Called just for the finger that holds the pointer; mouseHeld_ is then true, so the release needs
// no check.
void Input::ReleasePointerFinger() {
  pointerFinger_ = kNoFinger;
  mouseUp_ = true;
  mouseHeld_ = false;
}

}  // namespace host
