#pragma once
// A text that names a control: it says what the device the player last used needs (keys, pad or
// touch) and hides where that device has nothing to say, so a phone never shows a key's name.

#include <string>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class DeviceText : public host::Component {
  BOGIE_COMPONENT(DeviceText)
 public:
  std::string keys;   ///< scene: the words for a keyboard
  std::string pad;    ///< scene: the words for a game pad
  std::string touch;  ///< scene: the words for a touch screen

  void Fields(host::FieldVisitor& f) override {
    f("keys", keys);
    f("pad", pad);
    f("touch", touch);
  }
  void Start() override;
  void Update() override;

 private:
  void Show(int device);
  int shown_ = -1;  ///< the device the words are for; they change only when it does
};
