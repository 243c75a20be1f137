/*
 * Translates one SDL event at a time, appending up to two input events to the caller's list. Mouse
 * pixels are divided by the area's size, while finger positions arrive from SDL as fractions
 * already. The finger numbers and the held state of the left button carry over from event to
 * event, so events have to be passed in the order SDL gives them.
 */
#include "Host/Input/SdlEventTranslator.h"

namespace host {

namespace {
// One row of the key table. Several scancodes may share a key, as both Shift keys and both Enter
// keys do.
struct KeyOfScancode {
  SDL_Scancode code;
  Key key;
};
// Keys by where they sit on the keyboard (the scancode), so a layout's letters do not move them.
constexpr KeyOfScancode kKeys[] = {
    {SDL_SCANCODE_UP, Key::Up}, {SDL_SCANCODE_DOWN, Key::Down}, {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return}, {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_TAB, Key::Tab}, {SDL_SCANCODE_LSHIFT, Key::Shift}, {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_A, Key::A}, {SDL_SCANCODE_B, Key::B}, {SDL_SCANCODE_C, Key::C}, {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_E, Key::E}, {SDL_SCANCODE_F, Key::F}, {SDL_SCANCODE_G, Key::G}, {SDL_SCANCODE_H, Key::H},
    {SDL_SCANCODE_I, Key::I}, {SDL_SCANCODE_J, Key::J}, {SDL_SCANCODE_K, Key::K}, {SDL_SCANCODE_L, Key::L},
    {SDL_SCANCODE_M, Key::M}, {SDL_SCANCODE_N, Key::N}, {SDL_SCANCODE_O, Key::O}, {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_Q, Key::Q}, {SDL_SCANCODE_R, Key::R}, {SDL_SCANCODE_S, Key::S}, {SDL_SCANCODE_T, Key::T},
    {SDL_SCANCODE_U, Key::U}, {SDL_SCANCODE_V, Key::V}, {SDL_SCANCODE_W, Key::W}, {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_Y, Key::Y}, {SDL_SCANCODE_Z, Key::Z},
    {SDL_SCANCODE_0, Key::Num0}, {SDL_SCANCODE_1, Key::Num1}, {SDL_SCANCODE_2, Key::Num2}, {SDL_SCANCODE_3, Key::Num3},
    {SDL_SCANCODE_4, Key::Num4}, {SDL_SCANCODE_5, Key::Num5}, {SDL_SCANCODE_6, Key::Num6}, {SDL_SCANCODE_7, Key::Num7},
    {SDL_SCANCODE_8, Key::Num8}, {SDL_SCANCODE_9, Key::Num9},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl}, {SDL_SCANCODE_LALT, Key::LeftAlt}, {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_COMMA, Key::Comma}, {SDL_SCANCODE_PERIOD, Key::Period}, {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon}, {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_MINUS, Key::Minus}, {SDL_SCANCODE_EQUALS, Key::Equals}, {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_GRAVE, Key::Backquote}, {SDL_SCANCODE_INSERT, Key::Insert}, {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home}, {SDL_SCANCODE_END, Key::End}, {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_F1, Key::F1}, {SDL_SCANCODE_F2, Key::F2}, {SDL_SCANCODE_F3, Key::F3}, {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5}, {SDL_SCANCODE_F6, Key::F6}, {SDL_SCANCODE_F7, Key::F7}, {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9}, {SDL_SCANCODE_F10, Key::F10}, {SDL_SCANCODE_F12, Key::F12},
};
}  // namespace

// Leaves the key untouched when the scancode is not in the table, so callers read it only after
// true.
bool SdlEventTranslator::KeyOf(SDL_Scancode code, Key& key) {
  for (const KeyOfScancode& k : kKeys)
    if (k.code == code) {
      key = k.key;
      return true;
    }
  return false;
}

// Fingers get the smallest free number, as phones number them, instead of SDL's large ids.
int SdlEventTranslator::FingerOf(SDL_FingerID id, bool begin) {
  if (const auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  // A motion or lift from a finger whose press was not seen gets no number, and Translate drops
  // it.
  if (!begin) return -1;
  const auto taken = [this](int k) {
    for (const auto& [sdl, ours] : fingers_)
      if (ours == k) return true;
    return false;
  };
  int n = mouseAsTouch_ ? 1 : 0;  // finger 0 is the mouse on a phone-like desktop
  while (taken(n)) ++n;
  // With fingers 0 and 1 down, lifting 0 frees that number and the next press gets 0 again, while
  // finger 1 keeps its own.
  fingers_[id] = n;
  return n;
}

void SdlEventTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  // SetArea keeps both sizes at 1 or more, so this cannot divide by zero. In an area 1080 wide, x
  // 540 becomes 0.5.
  const auto fx = [this](int x) { return static_cast<float>(x) / static_cast<float>(width_); };
  const auto fy = [this](int y) { return static_cast<float>(y) / static_cast<float>(height_); };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k;
      // Auto-repeat is dropped, so a key held down gives a single KeyDown until it is released.
      if (e.key.repeat || !KeyOf(e.key.keysym.scancode, k)) return;
      out.push_back({e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, k, 0, 0, 0});
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events of their own; SDL's mouse copies of them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Motion events read this to tell a drag from a hover when the mouse acts as a finger.
      mouseHeld_ = down;
      const float x = fx(e.button.x), y = fy(e.button.y);
      if (mouseAsTouch_) out.push_back({down ? T::TouchDown : T::TouchUp, Key::Count, x, y, 0});
      else {
        // Moves the pointer to the press position first, so the press does not depend on an
        // earlier motion event having brought it there.
        if (down) out.push_back({T::PointerMove, Key::Count, x, y, 0});
        out.push_back({down ? T::PointerDown : T::PointerUp, Key::Count, x, y, 0});
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      // The pointer follows every motion, but a pretended finger moves only while the button is
      // held, since a finger that does not touch has no position.
      if (!mouseAsTouch_) out.push_back({T::PointerMove, Key::Count, fx(e.motion.x), fy(e.motion.y), 0});
      else if (mouseHeld_) out.push_back({T::TouchMove, Key::Count, fx(e.motion.x), fy(e.motion.y), 0});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a press may claim a new number; motion and lift have to find the one already given.
      const int id = FingerOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      const T type = e.type == SDL_FINGERDOWN ? T::TouchDown : e.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
      out.push_back({type, Key::Count, e.tfinger.x, e.tfinger.y, id});
      // The number is freed after the lift has been reported with it, so the next finger down can
      // reuse it.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({T::FocusLost, Key::Count, 0, 0, 0});
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({T::FocusGained, Key::Count, 0, 0, 0});
      return;
    case SDL_QUIT:
      out.push_back({T::Quit, Key::Count, 0, 0, 0});
      return;
    default:
      return;
  }
}

}  // namespace host
