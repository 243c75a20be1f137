/*
 * Builds the portrait mobile screen of a pretended phone from its size and insets.
 */
#include "Host/Input/PhoneScreen.h"

namespace host {

Screen PhoneScreen(const PhoneModel& model) {
  Screen s;
  s.width = model.width;
  s.height = model.height;
  // A 1080 by 1920 phone with insets 132 and 63 gets y 63 and height 1725.
  s.safeArea = {0, static_cast<float>(model.bottomInset), static_cast<float>(model.width),
                static_cast<float>(model.height - model.topInset - model.bottomInset)};
  s.isMobile = true;
  s.orientation = ScreenOrientation::Portrait;
  s.dpi = 420;
  return s;
}

}  // namespace host
