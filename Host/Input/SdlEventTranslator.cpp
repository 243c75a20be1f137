#include "Host/Input/SdlEventTranslator.h"

namespace host {

bool SdlEventTranslator::KeyOf(SDL_Scancode code, Key& key) {
  switch (code) {
    case SDL_SCANCODE_UP: key = Key::Up; return true;
    case SDL_SCANCODE_DOWN: key = Key::Down; return true;
    case SDL_SCANCODE_LEFT: key = Key::Left; return true;
    case SDL_SCANCODE_RIGHT: key = Key::Right; return true;
    case SDL_SCANCODE_I: key = Key::I; return true;
    case SDL_SCANCODE_K: key = Key::K; return true;
    case SDL_SCANCODE_W: key = Key::W; return true;
    case SDL_SCANCODE_E: key = Key::E; return true;
    case SDL_SCANCODE_S: key = Key::S; return true;
    case SDL_SCANCODE_D: key = Key::D; return true;
    case SDL_SCANCODE_SPACE: key = Key::Space; return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: key = Key::Return; return true;
    case SDL_SCANCODE_ESCAPE: key = Key::Escape; return true;
    case SDL_SCANCODE_F11: key = Key::F11; return true;
    case SDL_SCANCODE_TAB: key = Key::Tab; return true;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: key = Key::Shift; return true;
    default: return false;
  }
}

// Fingers get the smallest free number, as phones number them, instead of SDL's large ids.
int SdlEventTranslator::FingerOf(SDL_FingerID id, bool begin) {
  if (const auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!begin) return -1;
  const auto taken = [this](int k) {
    for (const auto& [sdl, ours] : fingers_)
      if (ours == k) return true;
    return false;
  };
  int n = mouseAsTouch_ ? 1 : 0;  // finger 0 is the mouse on a phone-like desktop
  while (taken(n)) ++n;
  fingers_[id] = n;
  return n;
}

void SdlEventTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  const auto fx = [this](int x) { return static_cast<float>(x) / static_cast<float>(width_); };
  const auto fy = [this](int y) { return static_cast<float>(y) / static_cast<float>(height_); };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k;
      if (e.key.repeat || !KeyOf(e.key.keysym.scancode, k)) return;
      out.push_back({e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, k, 0, 0, 0});
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events of their own; SDL's mouse copies of them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouseHeld_ = down;
      const float x = fx(e.button.x), y = fy(e.button.y);
      if (mouseAsTouch_) out.push_back({down ? T::TouchDown : T::TouchUp, Key::Count, x, y, 0});
      else {
        if (down) out.push_back({T::PointerMove, Key::Count, x, y, 0});
        out.push_back({down ? T::PointerDown : T::PointerUp, Key::Count, x, y, 0});
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      if (!mouseAsTouch_) out.push_back({T::PointerMove, Key::Count, fx(e.motion.x), fy(e.motion.y), 0});
      else if (mouseHeld_) out.push_back({T::TouchMove, Key::Count, fx(e.motion.x), fy(e.motion.y), 0});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = FingerOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      const T type = e.type == SDL_FINGERDOWN ? T::TouchDown : e.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
      out.push_back({type, Key::Count, e.tfinger.x, e.tfinger.y, id});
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
