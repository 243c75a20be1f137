#pragma once
// How the game writes a run-clock figure, in one place: the clock at a crash, the "New record!"
// banner and the menu's best times read the same figure for the same run.

#include <string>

/// Seconds to one decimal place, rounded to the nearest tenth as the run clock shows them ("6.9" for 6.94).
std::string ClockFigure(float seconds);
