#pragma once
// Starts a run from the menu with the keyboard: Return or Space starts the selected train in the
// selected world; its text says which. Until the menu's selectors and crew are in place this is
// how the menu is driven.

#include "Host/Core/Component.h"
#include "Host/Interface/Text.h"

class Logic;

class QuickStart : public host::Component {
  BOGIE_COMPONENT(QuickStart)
 public:
  host::Ref<host::Text> text;
  host::Ref<Logic> l;

  void Start() override;
  void Update() override;
};
