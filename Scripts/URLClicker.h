#pragma once
// A link button of the menus: a press opens its address in the browser.

#include <string>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class URLClicker : public host::Component {
  BOGIE_COMPONENT(URLClicker)
 public:
  std::string URL;                      ///< the address; nothing happens while empty
  host::Ref<host::GameObject> blocker;  ///< while active, presses are ignored

  void Fields(host::FieldVisitor& f) override {
    f("URL", URL);
    f("blocker", blocker);
  }
  void OnPointerDown(const host::PointerEvent&) override;
};
