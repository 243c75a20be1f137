/*
 * At each frame start the sources stamp the requested actions with the frame number, and Act
 * spends those stamps on the focus of the topmost enabled group, or of the screen itself when no
 * group is up. A stamp counts only while it equals the frame counter, so nothing is cleared
 * between frames; a second set of stamps marks what the focus used up, which Asked then hides from
 * components. The remembered focus is checked against the stops in reach on each use, and the
 * frame's end draws the ring from the result.
 */
#include "Host/Input/Navigation.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Host/Input/FocusGroup.h"
#include "Host/Input/FocusLayout.h"
#include "Host/Input/FocusRing.h"
#include "Host/Input/Focusable.h"
#include "Host/Input/PointerDispatcher.h"

namespace host {

namespace {
// Keeps the order of the stops, so an index that ReadingOrder or Nearest returns also picks the
// control in the list passed in.
std::vector<PixelRect> Places(const std::vector<Focusable*>& stops) {
  std::vector<PixelRect> out;
  for (const Focusable* f : stops) out.push_back(f->ScreenRect());
  return out;
}

// Tab's order follows the layout on every screen shape, without a list of its own.
std::vector<Focusable*> InReadingOrder(const std::vector<Focusable*>& stops) {
  std::vector<Focusable*> out;
  for (const size_t i : ReadingOrder(Places(stops))) out.push_back(stops[i]);
  return out;
}
}  // namespace

Navigation& Navigation::Of(Runtime& runtime) {
  if (auto* n = runtime.GetSubsystem<Navigation>()) return *n;
  return runtime.AddSubsystem(std::make_unique<Navigation>(runtime));
}

Navigation::Navigation(Runtime& runtime) : runtime_(runtime), ring_(std::make_unique<FocusRing>(runtime)) {
  // The frame counter starts at 0, so zeroed stamps would read as asked before the first
  // FrameStart; -1 matches no frame.
  asked_.fill(-1);
  taken_.fill(-1);
  AddSource(&Navigation::ReadKeys);
  AddSource(&Navigation::ReadPad);
}

Navigation::~Navigation() = default;

void Navigation::Ask(NavAction a) {
  if (!captured_ && a < NavAction::Count) asked_[static_cast<size_t>(a)] = frame_;
}

void Navigation::ReadKeys(Navigation& nav, Runtime& rt) {
  const Input& in = rt.input();
  const bool shift = in.GetKey(Key::Shift);
  const std::pair<Key, NavAction> keys[] = {{Key::Up, NavAction::Up},         {Key::Down, NavAction::Down},
                                            {Key::Left, NavAction::Left},     {Key::Right, NavAction::Right},
                                            {Key::Return, NavAction::Accept}, {Key::Escape, NavAction::Back}};
  for (const auto& [k, a] : keys)
    if (in.GetKeyDown(k)) nav.Ask(a);
  if (in.GetKeyDown(Key::Tab)) nav.Ask(shift ? NavAction::Previous : NavAction::Next);
}

// The lead pad: the D-pad or the left stick (a stick press once past half its travel) move, A
// accepts, B goes back, the shoulders step through the controls in reading order.
void Navigation::ReadPad(Navigation& nav, Runtime& rt) {
  const Input& in = rt.input();
  const std::pair<PadButton, NavAction> buttons[] = {
      {PadButton::DPadUp, NavAction::Up},           {PadButton::LeftStickUp, NavAction::Up},
      {PadButton::DPadDown, NavAction::Down},       {PadButton::LeftStickDown, NavAction::Down},
      {PadButton::DPadLeft, NavAction::Left},       {PadButton::LeftStickLeft, NavAction::Left},
      {PadButton::DPadRight, NavAction::Right},     {PadButton::LeftStickRight, NavAction::Right},
      {PadButton::RightShoulder, NavAction::Next},  {PadButton::LeftShoulder, NavAction::Previous},
      {PadButton::A, NavAction::Accept},            {PadButton::B, NavAction::Back}};
  // Two buttons for one action, such as the D-pad and the stick both going up in a frame, write
  // the same stamp and give one move.
  for (const auto& [b, a] : buttons)
    if (in.GetPadButtonDown(b)) nav.Ask(a);
}

// Has to run every frame, since movement is measured against the position stored by the previous
// call.
bool Navigation::PointerUsed() {
  const Input& in = runtime_.input();
  const Vec2 m = in.mousePosition();
  const bool moved = m.x != lastMouse_.x || m.y != lastMouse_.y;
  lastMouse_ = m;
  if (moved || in.GetMouseButtonDown()) return true;
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

void Navigation::Add(Focusable& f) {
  Remove(f);
  focusables_.emplace_back(&f);
}
void Navigation::Remove(Focusable& f) {
  std::erase_if(focusables_, [&](const Ref<Focusable>& r) { return !r || r.get() == &f; });
}
void Navigation::Add(FocusGroup& g) {
  // Removing first prevents a duplicate and puts a group that is enabled again at the end of the
  // list, which is the top.
  Remove(g);
  groups_.emplace_back(&g);
}
void Navigation::Remove(FocusGroup& g) {
  std::erase_if(groups_, [&](const Ref<FocusGroup>& r) { return !r || r.get() == &g; });
}

FocusGroup* Navigation::TopGroup() const {
  for (auto g = groups_.rbegin(); g != groups_.rend(); ++g)
    if (*g && (*g)->isActiveAndEnabled()) return g->get();
  return nullptr;
}

std::vector<Focusable*> Navigation::Stops(const FocusGroup* top) const {
  std::vector<Focusable*> out;
  for (const Ref<Focusable>& f : focusables_) {
    if (!f || !f->Available()) continue;
    // Without an overlay the screen's stops are those that belong to no group.
    const bool mine = top ? top->Holds(*f) : f->group() == nullptr;
    if (mine) out.push_back(f.get());
  }
  return out;
}

Focusable* Navigation::Current(const std::vector<Focusable*>& stops, const Ref<Focusable>& slot) {
  // An empty slot matches no stop, as Stops leaves out nulls, and falls through to the default.
  if (std::find(stops.begin(), stops.end(), slot.get()) != stops.end()) return slot.get();
  if (stops.empty()) return nullptr;
  const std::vector<Focusable*> order = InReadingOrder(stops);
  const auto first = std::find_if(order.begin(), order.end(), [](const Focusable* f) { return f->first; });
  return first != order.end() ? *first : order.front();
}

// A control that went out of reach hands the focus to one of its kind that came in reach beside
// it: the leaderboard star of the train just chosen takes over from the last one's.
Focusable* Navigation::Sibling(const std::vector<Focusable*>& stops, const Focusable& gone) {
  const Transform* parent = gone.transform().parent();
  // Without this check, controls that have no parent would all count as siblings of each other.
  if (!parent) return nullptr;
  for (Focusable* f : InReadingOrder(stops))
    if (f->transform().parent() == parent) return f;
  return nullptr;
}

// Answers without changing the slot. When the remembered control is out of reach, the result is
// its sibling or null, never the default stop, so the ring hides while the focus waits.
Focusable* Navigation::focused() const {
  const FocusGroup* top = TopGroup();
  const Ref<Focusable>& slot = top ? top->focus : focus_;
  const std::vector<Focusable*> stops = Stops(top);
  Focusable* cur = Current(stops, slot);
  if (slot && cur != slot.get()) return Sibling(stops, *slot);
  return cur;
}

Focusable* Navigation::Move(const std::vector<Focusable*>& stops, const Focusable* from, NavAction a) const {
  std::vector<Focusable*> others;
  for (Focusable* f : stops)
    if (f != from) others.push_back(f);
  const int dx = a == NavAction::Right ? 1 : a == NavAction::Left ? -1 : 0;
  // Up is +1 because screen rectangles are measured from the bottom; Left gives dx -1 and dy 0.
  const int dy = a == NavAction::Up ? 1 : a == NavAction::Down ? -1 : 0;
  const std::optional<size_t> to = Nearest(from->ScreenRect(), Places(others), dx, dy);
  return to ? others[*to] : nullptr;
}

void Navigation::Act(const std::vector<Focusable*>& stops, FocusGroup* top) {
  Ref<Focusable>& slot = top ? top->focus : focus_;
  Focusable* cur = Current(stops, slot);
  // The focused control went out of reach while its screen stays (the start sign, once pressed):
  // the focus waits there and presses nothing, so a second Return does not land on a neighbour,
  // until the player moves it.
  bool waiting = slot && cur != slot.get();
  if (waiting)
    if (Focusable* kin = Sibling(stops, *slot)) slot = cur = kin, waiting = false;
  if (!slot) slot = cur;
  if (cur) {
    // Up and Down are left untaken for such a control, so Asked still reports them to components;
    // they only bring up the ring.
    const bool passUpDown = !waiting && cur->passUpDown;
    if (passUpDown && (Stamped(asked_, NavAction::Up) || Stamped(asked_, NavAction::Down))) shown_ = true;
    // Several actions in one frame run in this order, each from where the last one ended: Up with
    // Right goes up, then right from there.
    for (const NavAction a : {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right, NavAction::Next,
                              NavAction::Previous}) {
      if (!Stamped(asked_, a) || (passUpDown && (a == NavAction::Up || a == NavAction::Down))) continue;
      // Taken even when the press only reveals the ring, so that components do not act on it as
      // well.
      Take(a);
      // The first move only shows where the focus is.
      if (!shown_ && !waiting) {
        shown_ = true;
        continue;
      }
      shown_ = true;
      if (waiting) {
        const Focusable* from = slot.get();
        waiting = false;
        // A direction searches from the place of the control that went away. Next, Previous or a
        // direction with no neighbour lands on the default stop instead.
        Focusable* to = a == NavAction::Next || a == NavAction::Previous ? nullptr : Move(stops, from, a);
        slot = cur = to ? to : cur;
        continue;
      }
      Focusable* to = nullptr;
      if (a == NavAction::Next || a == NavAction::Previous) {
        const std::vector<Focusable*> order = InReadingOrder(stops);
        const auto at = std::find(order.begin(), order.end(), cur) - order.begin();
        const long n = static_cast<long>(order.size());
        // Adding n before the second remainder keeps the index from going negative: with 3 stops,
        // Previous from 0 gives (-1 + 3) % 3 = 2, the last one.
        to = order[static_cast<size_t>(((at + (a == NavAction::Next ? 1 : -1)) % n + n) % n)];
      } else {
        to = Move(stops, cur, a);
      }
      if (to) slot = cur = to;
    }
    // Handled after the moves, so a move and an Accept in the same frame press the new control. A
    // waiting focus still takes the Accept but presses nothing.
    if (Stamped(asked_, NavAction::Accept)) {
      Take(NavAction::Accept);
      if (!waiting) cur->Activate();
    }
  }
  // Stands outside the check for a current control, so Back works in a group with no stop in
  // reach. With no group on top, Back stays untaken for components to read.
  if (top && top->HandlesBack() && Stamped(asked_, NavAction::Back)) {
    Take(NavAction::Back);
    if (Focusable* f = top->back ? top->back->GetComponent<Focusable>() : nullptr) f->Activate();
    else if (top->back) PointerDispatcher::Click(*top->back, {});
    else top->onBack();
  }
}

void Navigation::FrameStart() {
  // Counting up first makes all of last frame's stamps stale before the sources write new ones.
  ++frame_;
  // Comes before the captured check, so the mouse position stays current during a capture, and
  // before the sources, so a key in the same frame can show the ring again.
  if (PointerUsed()) shown_ = false;
  if (captured_) return;
  for (const Source& s : sources_) s(*this, runtime_);
  FocusGroup* top = TopGroup();
  Act(Stops(top), top);
}

PixelRect Navigation::lookRect() const { return ring_->shown(); }

void Navigation::FrameEnd() {
  // The focus is looked up again because controls may have moved, appeared or gone since the frame
  // started.
  const Focusable* f = shown_ ? focused() : nullptr;
  if (f) ring_->Show(f->ScreenRect());
  else ring_->Hide();
}

}  // namespace host
