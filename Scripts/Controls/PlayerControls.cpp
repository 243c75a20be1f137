#include "Scripts/Controls/PlayerControls.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"

const Bindings& CurrentBindings(const host::Runtime& rt) {
  static const Bindings defaults;
  const Logic* l = Logic::Find(rt);
  // The title's demo is driven on the game's own keys, whatever the player chose.
  return l && !l->demo ? l->preferences().bindings() : defaults;
}

ControlDevice CurrentDevice(const host::Runtime& rt) {
  if (rt.input().lastDevice() == host::InputDevice::Pad) return ControlDevice::Pad;
  return rt.screen().isMobile ? ControlDevice::Touch : ControlDevice::Keys;
}
