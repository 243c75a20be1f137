#pragma once
// A pressable part of a service screen: an interface area whose press runs an action.

#include <functional>

#include "Host/Core/Component.h"

namespace host {

class ScreenButton : public Component {
  BOGIE_COMPONENT(ScreenButton)
 public:
  std::function<void()> pressed;  ///< what a press does

  /// Runs the action.
  void OnPointerDown(const PointerEvent&) override {
    if (pressed) pressed();
  }
};

}  // namespace host
