#pragma once
// The screen a phone-like desktop run (--mobile) pretends to have (numbers in docs/video.md).

#include "Host/Core/Screen.h"

namespace host {

/// Logical portrait size of the pretended phone.
constexpr int kPhoneWidth = 1080, kPhoneHeight = 1920;
/// Pixels the notch and status bar cover at the top, and the home bar at the bottom.
constexpr int kPhoneTopInset = 132, kPhoneBottomInset = 63;

/// The screen facts of the pretended phone: portrait size, safe area inside the insets, mobile.
Screen PhoneScreen();

}  // namespace host
