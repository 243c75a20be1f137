#include "Host/Input/PhoneScreen.h"

namespace host {

Screen PhoneScreen() {
  Screen s;
  s.width = kPhoneWidth;
  s.height = kPhoneHeight;
  s.safeArea = {0, static_cast<float>(kPhoneBottomInset), static_cast<float>(kPhoneWidth),
                static_cast<float>(kPhoneHeight - kPhoneTopInset - kPhoneBottomInset)};
  s.isMobile = true;
  s.orientation = ScreenOrientation::Portrait;
  s.dpi = 420;
  return s;
}

}  // namespace host
