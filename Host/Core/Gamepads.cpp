/*
 * Turns pad events into the state of one leading pad. Apply sorts events to Add, Remove, Set and
 * MoveAxis; stick and trigger moves also end in Set, which gives out the lead and marks presses
 * and releases. Each pad keeps its own held state, while held_, down_ and up_ follow the lead
 * alone. BeginFrame must run before a frame's events, since it clears what they mark.
 */
#include "Host/Core/Gamepads.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
using B = PadButton;
// The buttons an axis makes: pushed to its negative end, to its positive end.
struct AxisButtons {
  PadButton negative, positive;
};
// Indexed by PadAxis, so the rows keep that enum's order; Count means no button on that side.
constexpr AxisButtons kAxisButtons[] = {
    {B::LeftStickLeft, B::LeftStickRight}, {B::LeftStickUp, B::LeftStickDown},
    {B::RightStickLeft, B::RightStickRight}, {B::RightStickUp, B::RightStickDown},
    {B::Count, B::LeftTrigger}, {B::Count, B::RightTrigger},
};
static_assert(sizeof kAxisButtons / sizeof *kAxisButtons == static_cast<size_t>(PadAxis::Count));

// Held stays held until the axis comes back under the release travel: the hysteresis.
bool StillPressed(bool held, float travel) {
  // A travel of 0.4 keeps a held button held but does not press a free one.
  return held ? travel >= Gamepads::kReleaseTravel : travel >= Gamepads::kPressTravel;
}
}  // namespace

float Gamepads::Axis(PadAxis a) const {
  for (const Pad& p : pads_)
    if (p.id == lead_ && a < PadAxis::Count) return p.axes[static_cast<size_t>(a)];
  return 0;
}

void Gamepads::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  firstDown_ = B::Count;
  leadLost_ = false;
}

Gamepads::Pad* Gamepads::Find(int id) {
  for (Pad& p : pads_)
    if (p.id == id) return &p;
  return nullptr;
}

Gamepads::Pad& Gamepads::Add(int id) {
  if (Pad* p = Find(id)) return *p;
  pads_.push_back({id, {}, {}});
  return pads_.back();
}

void Gamepads::Remove(int id) {
  Pad* p = Find(id);
  if (!p) return;
  // Released while the pad still leads, so Set marks these in up_; after the lead is dropped it
  // would return early.
  for (size_t b = 0; b < kButtons; ++b) Set(*p, static_cast<PadButton>(b), false);
  if (id == lead_) {
    lead_ = kNone;
    leadLost_ = true;
  }
  std::erase_if(pads_, [id](const Pad& q) { return q.id == id; });
}

void Gamepads::Set(Pad& pad, PadButton b, bool held) {
  const size_t i = Index(b);
  // A repeated event changes nothing, so it cannot mark a second press.
  if (pad.held[i] == held) return;
  pad.held[i] = held;
  if (held && lead_ == kNone) lead_ = pad.id;
  if (pad.id != lead_) return;
  held_[i] = held;
  (held ? down_ : up_)[i] = true;
  if (held && firstDown_ == B::Count) firstDown_ = b;
}

void Gamepads::MoveAxis(Pad& pad, PadAxis a, float value) {
  const size_t i = static_cast<size_t>(a);
  const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
  value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  pad.axes[i] = value;
  const AxisButtons buttons = kAxisButtons[i];
  // The negative side measures its travel as -value: at -0.6 the left button gets 0.6 and presses,
  // while the right one gets -0.6 and releases.
  if (buttons.negative != B::Count)
    Set(pad, buttons.negative, StillPressed(pad.held[Index(buttons.negative)], -value));
  Set(pad, buttons.positive, StillPressed(pad.held[Index(buttons.positive)], value));
}

void Gamepads::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PadAdded:
      Add(e.id);
      break;
    case T::PadRemoved:
      Remove(e.id);
      break;
    case T::PadButtonDown:
    case T::PadButtonUp:
      // Buttons made by axes are refused here, and so is Count, which would index past the arrays.
      if (static_cast<int>(e.button) < kPadPhysicalButtons) Set(Add(e.id), e.button, e.type == T::PadButtonDown);
      break;
    case T::PadAxisMoved:
      if (e.axis < PadAxis::Count && std::isfinite(e.value)) MoveAxis(Add(e.id), e.axis, e.value);
      break;
    default:
      break;
  }
}

void Gamepads::ReleaseAll() {
  for (Pad& p : pads_) {
    // The lead is kept, and a stick still pushed presses again only with its next axis event.
    for (size_t b = 0; b < kButtons; ++b) Set(p, static_cast<PadButton>(b), false);
    p.axes.fill(0);
  }
}

}  // namespace host
