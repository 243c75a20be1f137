/*
 * Formats through a fixed stack buffer that snprintf cannot overrun.
 */
#include "Scripts/Camera/ClockFigure.h"

#include <cstdio>

std::string ClockFigure(float seconds) {
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>(seconds));
  return figure;
}
