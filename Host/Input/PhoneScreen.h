#pragma once
// The screens a phone-like desktop run (--mobile, --phone) pretends to have (numbers in docs/video.md).

#include "Host/Core/Screen.h"

namespace host {

/// A phone held upright.
struct PhoneModel {
  int width, height;          ///< portrait pixels
  int topInset, bottomInset;  ///< pixels the notch and status bar cover at the top, the home bar at the bottom
};

/// The phones a run can pretend to be: the first is --mobile's 16:9 phone, the second a tall 20:9 one.
inline constexpr PhoneModel kPhones[] = {{1080, 1920, 132, 63}, {1080, 2400, 145, 66}};
/// The 16:9 phone's size and insets.
constexpr int kPhoneWidth = kPhones[0].width, kPhoneHeight = kPhones[0].height;
constexpr int kPhoneTopInset = kPhones[0].topInset, kPhoneBottomInset = kPhones[0].bottomInset;

/// The screen facts of a pretended phone: portrait size, safe area inside the insets, mobile.
Screen PhoneScreen(const PhoneModel& model = kPhones[0]);

}  // namespace host
