#pragma once
// Who calls the frames: the application itself in a loop, or, in a web browser, the page once per
// animation frame (a page that never gives the browser its thread back would hang).

#include <functional>

/// Calls `frame` until it returns false, then returns what `finish` returns. In a browser this
/// returns to the page at once and never to the caller, so both must own what they touch.
int RunFrames(std::function<bool()> frame, std::function<int()> finish);
