#pragma once
// What the game's own built-in screens (the game service's screens, the controls panel, a
// replay's controls) are made of: one palette, and one way to lay out a rectangle and its words.

#include <string>

#include "Host/Core/Math.h"
#include "Host/Interface/Text.h"

namespace host {

class GameObject;
class RectTransform;
class Runtime;
class Transform;
struct PixelRect;
struct Screen;

namespace screen {
inline constexpr Color kShade{0.04f, 0.05f, 0.09f, 0.86f};  ///< the dimming over what lies beneath
inline constexpr Color kCard{0.11f, 0.13f, 0.22f, 1};       ///< a screen's card
inline constexpr Color kGold{0.96f, 0.79f, 0.36f, 1};       ///< headings
inline constexpr Color kPale{0.96f, 0.94f, 0.9f, 1};        ///< words
inline constexpr Color kButton{0.2f, 0.24f, 0.4f, 1};       ///< a button's face
inline constexpr Color kHint{0.62f, 0.65f, 0.72f, 1};       ///< words that tell how, beside the words that tell what
}  // namespace screen

/// A new child of `parent` whose RectTransform spans the fractions `min` to `max` of it.
GameObject& StretchedPanel(Runtime& rt, const std::string& name, Transform* parent, Vec2 min, Vec2 max);
/// Spans `r`, whose parent spans the screen, over the screen's safe area; a screen without size leaves it.
void FitToSafeArea(RectTransform& r, const Screen& s);
/// Spans `r`, whose parent spans `frame` pixels from the screen's bottom-left corner, over
/// `safeArea`; a frame without size leaves it.
void FitToSafeArea(RectTransform& r, const PixelRect& safeArea, Vec2 frame);
/// One line of words (not wrapped) in a StretchedPanel of its own.
Text& StretchedLabel(Runtime& rt, Transform* parent, const std::string& text, Vec2 min, Vec2 max, int size, Color color,
                     TextAnchor align = TextAnchor::MiddleCenter);

}  // namespace host
