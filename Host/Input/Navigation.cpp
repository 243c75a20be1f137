#include "Host/Input/Navigation.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/Runtime.h"
#include "Host/Input/FocusGroup.h"
#include "Host/Input/FocusRing.h"
#include "Host/Input/Focusable.h"
#include "Host/Input/PointerDispatcher.h"

namespace host {

namespace {
Vec2 Centre(const PixelRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The stops in reading order: rows from the top, a row being the stops whose heights overlap
// the first one's, each row from the left. Tab follows this, so it follows the layout on every
// screen shape without a list of its own.
std::vector<Focusable*> ReadingOrder(std::vector<Focusable*> stops) {
  std::vector<std::pair<Focusable*, PixelRect>> placed;
  for (Focusable* f : stops) placed.emplace_back(f, f->ScreenRect());
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.second.y + a.second.height > b.second.y + b.second.height; });
  std::vector<Focusable*> out;
  for (size_t i = 0; i < placed.size();) {
    const PixelRect& lead = placed[i].second;
    size_t end = i + 1;
    while (end < placed.size() && placed[end].second.y + placed[end].second.height > lead.y) ++end;
    std::stable_sort(placed.begin() + static_cast<long>(i), placed.begin() + static_cast<long>(end),
                     [](const auto& a, const auto& b) { return Centre(a.second).x < Centre(b.second).x; });
    for (size_t k = i; k < end; ++k) out.push_back(placed[k].first);
    i = end;
  }
  return out;
}
}  // namespace

Navigation& Navigation::Of(Runtime& runtime) {
  if (auto* n = runtime.GetSubsystem<Navigation>()) return *n;
  return runtime.AddSubsystem(std::make_unique<Navigation>(runtime));
}

Navigation::Navigation(Runtime& runtime) : runtime_(runtime), ring_(std::make_unique<FocusRing>(runtime)) {
  asked_.fill(-1);
  taken_.fill(-1);
  AddSource(&Navigation::ReadKeys);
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
    const bool mine = top ? top->Holds(*f) : f->gameObject().GetComponentInParent<FocusGroup>() == nullptr;
    if (mine) out.push_back(f.get());
  }
  return out;
}

Focusable* Navigation::Current(const std::vector<Focusable*>& stops, const Ref<Focusable>& slot) {
  if (std::find(stops.begin(), stops.end(), slot.get()) != stops.end()) return slot.get();
  if (stops.empty()) return nullptr;
  const std::vector<Focusable*> order = ReadingOrder(stops);
  const auto first = std::find_if(order.begin(), order.end(), [](const Focusable* f) { return f->first; });
  return first != order.end() ? *first : order.front();
}

Focusable* Navigation::focused() const {
  const FocusGroup* top = TopGroup();
  const Ref<Focusable>& slot = top ? top->focus : focus_;
  Focusable* cur = Current(Stops(top), slot);
  return slot && cur != slot.get() ? nullptr : cur;
}

// The nearest stop in the direction: least distance along it, plus three times the distance across
// it beyond the two controls' overlap, so a stop straight ahead wins over a nearer one off to a side.
Focusable* Navigation::Move(const std::vector<Focusable*>& stops, const Focusable* from, NavAction a) const {
  const PixelRect r = from->ScreenRect();
  const Vec2 c = Centre(r);
  const bool vertical = a == NavAction::Up || a == NavAction::Down;
  const float sign = a == NavAction::Up || a == NavAction::Right ? 1.0f : -1.0f;
  Focusable* best = nullptr;
  float bestScore = 0;
  for (Focusable* f : stops) {
    if (f == from) continue;
    const PixelRect o = f->ScreenRect();
    const Vec2 oc = Centre(o);
    const float along = sign * (vertical ? oc.y - c.y : oc.x - c.x);
    if (along < 1) continue;
    const float lo = vertical ? std::max(r.x, o.x) : std::max(r.y, o.y);
    const float hi = vertical ? std::min(r.x + r.width, o.x + o.width) : std::min(r.y + r.height, o.y + o.height);
    const float across = std::max(0.0f, lo - hi);
    const float offset = std::fabs(vertical ? oc.x - c.x : oc.y - c.y);
    const float score = along + 3 * across + 0.1f * offset;
    if (!best || score < bestScore) best = f, bestScore = score;
  }
  return best;
}

void Navigation::Act(const std::vector<Focusable*>& stops, FocusGroup* top) {
  Ref<Focusable>& slot = top ? top->focus : focus_;
  Focusable* cur = Current(stops, slot);
  // The focused control went out of reach while its screen stays (the start sign, once pressed):
  // the focus waits there and presses nothing, so a second Return does not land on a neighbour,
  // until the player moves it.
  bool waiting = slot && cur != slot.get();
  if (!slot) slot = cur;
  if (cur) {
    const bool passUpDown = !waiting && cur->passUpDown;
    if (passUpDown && (Stamped(asked_, NavAction::Up) || Stamped(asked_, NavAction::Down))) shown_ = true;
    for (const NavAction a : {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right, NavAction::Next,
                              NavAction::Previous}) {
      if (!Stamped(asked_, a) || (passUpDown && (a == NavAction::Up || a == NavAction::Down))) continue;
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
        Focusable* to = a == NavAction::Next || a == NavAction::Previous ? nullptr : Move(stops, from, a);
        slot = cur = to ? to : cur;
        continue;
      }
      Focusable* to = nullptr;
      if (a == NavAction::Next || a == NavAction::Previous) {
        const std::vector<Focusable*> order = ReadingOrder(stops);
        const auto at = std::find(order.begin(), order.end(), cur) - order.begin();
        const long n = static_cast<long>(order.size());
        to = order[static_cast<size_t>(((at + (a == NavAction::Next ? 1 : -1)) % n + n) % n)];
      } else {
        to = Move(stops, cur, a);
      }
      if (to) slot = cur = to;
    }
    if (Stamped(asked_, NavAction::Accept)) {
      Take(NavAction::Accept);
      if (!waiting) cur->Activate();
    }
  }
  if (top && top->HandlesBack() && Stamped(asked_, NavAction::Back)) {
    Take(NavAction::Back);
    if (Focusable* f = top->back ? top->back->GetComponent<Focusable>() : nullptr) f->Activate();
    else if (top->back) PointerDispatcher::Click(*top->back, {});
    else top->onBack();
  }
}

void Navigation::FrameStart() {
  ++frame_;
  if (PointerUsed()) shown_ = false;
  if (captured_) return;
  for (const Source& s : sources_) s(*this, runtime_);
  FocusGroup* top = TopGroup();
  Act(Stops(top), top);
}

PixelRect Navigation::lookRect() const { return ring_->shown(); }

void Navigation::FrameEnd() {
  const Focusable* f = shown_ ? focused() : nullptr;
  if (f) ring_->Show(f->ScreenRect());
  else ring_->Hide();
}

}  // namespace host
