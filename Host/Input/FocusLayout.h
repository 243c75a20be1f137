#pragma once
// Where the focus goes, from the controls' places on the screen alone: the order Tab follows and
// the nearest control in a direction. Reading the layout each time keeps both right on every screen
// shape, with no list of its own to keep in step with the scenes.

#include <optional>
#include <vector>

#include "Host/Core/Screen.h"

namespace host {

/// The places in reading order (their indices): rows from the top, a row being the places whose
/// heights overlap its first (highest) one's, each row from the left.
std::vector<size_t> ReadingOrder(const std::vector<PixelRect>& places);

/// The place nearest to `from` in the direction (dx, dy) — one of (0, 1) up, (0, -1) down, (1, 0)
/// right, (-1, 0) left — by the distance along it plus three times the distance across it beyond
/// the two places' overlap, so a control straight ahead wins over a nearer one off to a side.
/// Places whose centres lie at least twice as far that way as aside come before all others (Left
/// from a button at the right edge goes to the start sign, not to a nearer button above or below). None when
/// nothing lies that way; `from` itself, were it listed, never counts.
std::optional<size_t> Nearest(const PixelRect& from, const std::vector<PixelRect>& places, int dx, int dy);

}  // namespace host
