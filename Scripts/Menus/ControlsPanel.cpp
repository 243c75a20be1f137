#include "Scripts/Menus/ControlsPanel.h"

#include <functional>
#include <type_traits>

#include "Host/Core/Runtime.h"
#include "Host/Input/FocusGroup.h"
#include "Host/Input/Focusable.h"
#include "Host/Input/HitArea.h"
#include "Host/Input/Navigation.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Interface/ScreenParts.h"
#include "Host/Service/ScreenButton.h"
#include "Scripts/Controls/PlayerControls.h"
#include "Scripts/Logic.h"

namespace {
using host::Vec2;
using host::screen::kButton;
using host::screen::kCard;
using host::screen::kGold;
using host::screen::kHint;
using host::screen::kPale;
using host::screen::kShade;

// What a phone's player touches for each action.
constexpr const char* kTouches[] = {
    "tap high on the right half", "tap low on the right half", "tap high on the left half",
    "tap low on the left half",   "the pause button, top right", "tap after a crash",
    "MENU on the pause",
};
// The touch texts are indexed by action, so adding an action without a text stops the build here.
static_assert(sizeof kTouches / sizeof *kTouches == kPlayerActions);

// The panel's rows: the card from `top` down, one step an action.
constexpr float kRowsTop = 0.8f, kRowStep = 0.08f;
// Where the slots sit across the card: two keys, then three pad buttons.
constexpr float kKeyLeft = 0.34f, kKeyWidth = 0.105f, kPadLeft = 0.58f, kPadWidth = 0.125f, kGap = 0.0125f;

// A button of the panel: a press (or Return or A on it while focused) runs `pressed`.
host::Text& Button(host::Runtime& rt, host::Transform* parent, const std::string& name, const std::string& label,
                   Vec2 min, Vec2 max, std::function<void()> pressed, bool first = false) {
  host::GameObject& b = host::StretchedPanel(rt, name, parent, min, max);
  b.AddComponent<host::Image>().color = kButton;
  b.AddComponent<host::HitArea>();
  b.AddComponent<host::ScreenButton>().pressed = std::move(pressed);
  b.AddComponent<host::Focusable>().first = first;
  return host::StretchedLabel(rt, &b.transform(), label, {0, 0}, {1, 1}, 26, kPale);
}

// Escape and a pad's B both cancel a rebinding; the prompt names the one in the player's hand,
// whichever kind of slot he chose: a player at the keyboard may well pick a pad's slot.
const char* CancelName(const host::Runtime& rt) { return CurrentDevice(rt) == ControlDevice::Pad ? "B" : "Esc"; }

// Two overloads of one name let Try word its messages for keys and pad buttons alike.
std::string Named(host::Key k) { return host::KeyLabel(k); }
std::string Named(host::PadButton b) { return host::PadButtonLabel(b); }
}  // namespace

void ControlsPanel::Start() { l_ = Logic::Find(runtime()); }

// The panel's screen belongs to the scene and goes with it; only the capture of the keys is undone.
void ControlsPanel::OnDestroy() {
  // The capture is on while a slot waits and also after Stop until Update releases it, so either
  // flag means it still has to be undone.
  if (host::Navigation* nav = runtime().GetSubsystem<host::Navigation>(); nav && (listening_ || releaseNextFrame_))
    nav->SetCaptured(false);
}

void ControlsPanel::Open() {
  // A press while the panel shows must not build a second one over it; without Logic there are no
  // bindings to show.
  if (open() || !l_) return;
  // Set before Build, which puts this text into the message label.
  message_ = runtime().screen().isMobile ? "" : "Choose a slot, then press the new key or pad button.";
  Build();
}

void ControlsPanel::Close() {
  // Stop leaves the release of the capture to Update, which still runs because this component is
  // not part of the destroyed screen.
  if (listening_) Stop();
  if (host::GameObject* r = root_.get()) runtime().Destroy(*r);
  root_ = nullptr;
  // These entries point at labels of the destroyed screen; Build fills the list again on the next
  // opening.
  slots_.clear();
  messageText_ = nullptr;
}

void ControlsPanel::Build() {
  host::Runtime& rt = runtime();
  host::GameObject& root = rt.CreateObject("Controls panel");
  host::Canvas& canvas = root.AddComponent<host::Canvas>();
  canvas.sortingOrder = 90;
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 0.5f;
  // The focus stays on the panel while it shows; Back (Escape, B) closes it.
  root.AddComponent<host::FocusGroup>().onBack = [this] { Close(); };
  root_ = &root;
  // The shade takes the presses that miss the card's buttons, so nothing beneath is pressed.
  host::GameObject& shade = host::StretchedPanel(rt, "Shade", &root.transform(), {0, 0}, {1, 1});
  shade.AddComponent<host::Image>().color = kShade;
  shade.AddComponent<host::HitArea>();
  const bool phone = rt.screen().isMobile;
  const bool tall = rt.screen().portrait();
  host::GameObject& card = host::StretchedPanel(rt, "Card", &root.transform(), tall ? Vec2{0.02f, 0.2f} : Vec2{0.1f, 0.06f},
                                tall ? Vec2{0.98f, 0.8f} : Vec2{0.9f, 0.94f});
  card.AddComponent<host::Image>().color = kCard;
  host::Transform* c = &card.transform();
  host::StretchedLabel(rt, c, "CONTROLS", {0.03f, 0.88f}, {0.97f, 0.98f}, 44, kGold);
  if (!phone) {
    host::StretchedLabel(rt, c, "Keys", {kKeyLeft, 0.81f}, {kKeyLeft + 2 * kKeyWidth + kGap, 0.87f}, 26, kGold);
    host::StretchedLabel(rt, c, "Pad", {kPadLeft, 0.81f}, {kPadLeft + 3 * kPadWidth + 2 * kGap, 0.87f}, 26, kGold);
  }
  for (int i = 0; i < kPlayerActions; ++i) {
    const auto a = static_cast<PlayerAction>(i);
    // Anchors count upwards, so rows descend: row 0 spans 0.73 to 0.80 and row 6 spans 0.25 to
    // 0.32, which stays above the message at 0.2. The 0.01 is the gap between rows.
    const float hi = kRowsTop - kRowStep * static_cast<float>(i), lo = hi - kRowStep + 0.01f;
    host::StretchedLabel(rt, c, Bindings::Label(a), {0.03f, lo}, {phone ? 0.45f : 0.33f, hi}, 28, kPale, host::TextAnchor::MiddleLeft);
    if (phone) {
      host::StretchedLabel(rt, c, kTouches[i], {0.47f, lo}, {0.97f, hi}, 28, kHint, host::TextAnchor::MiddleLeft);
      continue;
    }
    auto slot = [&](bool pad, int s, float left, float width) {
      // Key slot 1 starts at 0.34 + 0.1175 = 0.4575 and ends at 0.5625, just left of the pad
      // slots; pad slot 2 spans 0.855 to 0.98.
      const Vec2 min{left + (width + kGap) * static_cast<float>(s), lo}, max{min.x + width, hi};
      const std::string name = std::string(pad ? "Pad " : "Key ") + std::to_string(i) + "." + std::to_string(s);
      // A fixed action gets a plain label that cannot be focused or pressed. It is not added to
      // slots_, so Refresh leaves it as built.
      if (!Bindings::Rebindable(a)) {
        host::StretchedLabel(rt, c, SlotLabel(a, pad, s), min, max, 26, kHint);
        return;
      }
      // The action, kind and slot are captured by value because the loop variables are gone when
      // the button is pressed. The first action's first key slot takes the opening focus.
      host::Text& t = Button(rt, c, name, SlotLabel(a, pad, s), min, max, [this, a, pad, s] { Listen(a, pad, s); },
                             i == 0 && !pad && s == 0);
      slots_.push_back({a, pad, s, &t});
    };
    for (int s = 0; s < Bindings::kKeySlots; ++s) slot(false, s, kKeyLeft, kKeyWidth);
    for (int s = 0; s < Bindings::kPadSlots; ++s) slot(true, s, kPadLeft, kPadWidth);
  }
  messageText_ = &host::StretchedLabel(rt, c, message_, {0.03f, 0.12f}, {0.97f, 0.2f}, 26, kGold);
  if (!phone) Button(rt, c, "Reset", "RESET TO DEFAULTS", {0.2f, 0.03f}, {0.48f, 0.1f}, [this] { ResetToDefaults(); });
  // A phone has no slots to focus, so there the close button is the first stop and sits in the
  // middle, without the reset button beside it.
  Button(rt, c, "Close", "CLOSE", phone ? Vec2{0.36f, 0.03f} : Vec2{0.52f, 0.03f}, phone ? Vec2{0.64f, 0.1f} : Vec2{0.8f, 0.1f},
         [this] { Close(); }, phone);
}

std::string ControlsPanel::SlotLabel(PlayerAction a, bool pad, int s) const {
  if (listening_ && listening_->action == a && listening_->pad == pad && listening_->slot == s) return "…";
  if (!l_) return "";
  const Bindings::Slots& slots = l_->preferences().bindings().Of(a);
  if (pad) {
    const host::PadButton b = slots.buttons[static_cast<size_t>(s)];
    return b == host::PadButton::Count ? "—" : host::PadButtonLabel(b);
  }
  const host::Key k = slots.keys[static_cast<size_t>(s)];
  return k == host::Key::Count ? "—" : host::KeyLabel(k);
}

void ControlsPanel::Refresh() {
  // Every label is rewritten, not just the changed one, because a swap or a reset alters other
  // slots too.
  for (const SlotText& s : slots_)
    if (s.text) s.text->text = SlotLabel(s.action, s.pad, s.slot);
  if (messageText_) messageText_->text = message_;
}

void ControlsPanel::Say(const std::string& words) {
  message_ = words;
  Refresh();
}

void ControlsPanel::Listen(PlayerAction a, bool pad, int slot) {
  if (!l_ || !Bindings::Rebindable(a)) return;
  // Captured so that the keys pressed for the slot do not also steer the menu.
  host::Navigation::Of(runtime()).SetCaptured(true);
  // Drops a release still pending from an earlier Stop, since the capture is needed again.
  releaseNextFrame_ = false;
  // A fresh Waiting also forgets any clash of the slot that waited before, so a swap needs two
  // presses within one wait.
  listening_ = Waiting{a, pad, slot, runtime().time().frameCount()};
  Say(std::string(pad ? "Press a pad button" : "Press a key") + " for " + Bindings::Label(a) + ", or " +
      CancelName(runtime()) + " to cancel.");
}

// The capture ends with the frame: the key that was bound reaches nothing else of the menu.
void ControlsPanel::Stop() {
  // Clearing the wait at once lets the next Refresh show the slot's real label, while the capture
  // stays until Update sees the flag.
  listening_.reset();
  releaseNextFrame_ = true;
}

void ControlsPanel::ResetToDefaults() {
  if (!l_) return;
  if (listening_) Stop();
  l_->preferences().bindings().Reset();
  l_->SavePrefs();
  Say("Back to the game's own controls.");
}

template <class Control>
void ControlsPanel::Try(Control c) {
  Waiting& w = *listening_;
  Control& clash = [&]() -> Control& {
    if constexpr (std::is_same_v<Control, host::Key>) return w.clashKey;
    else return w.clashButton;
  }();
  const bool swap = clash == c;
  Bindings::Outcome o;
  if constexpr (std::is_same_v<Control, host::Key>) o = l_->preferences().bindings().BindKey(w.action, w.slot, c, swap);
  else o = l_->preferences().bindings().BindButton(w.action, w.slot, c, swap);
  const std::string name = Named(c), action = Bindings::Label(w.action);
  switch (o.kind) {
    case Bindings::Outcome::Bound:
    case Bindings::Outcome::Swapped:
      Stop();
      l_->SavePrefs();
      Say(o.kind == Bindings::Outcome::Bound ? action + ": " + name
                                              : action + ": " + name + ", and " + Bindings::Label(o.other) +
                                                    " takes what it had.");
      return;
    case Bindings::Outcome::Clash:
      clash = c;
      Say(name + " already does " + Bindings::Label(o.other) + ". Press " + name + " again to swap them, or " +
          CancelName(runtime()) + " to cancel.");
      return;
    default:
      Say(name + " is kept for the game. Press another, or " + CancelName(runtime()) + " to cancel.");
      return;
  }
}

void ControlsPanel::Update() {
  host::Runtime& rt = runtime();
  // Skipped while a slot waits again, so a new Listen keeps the capture.
  if (releaseNextFrame_ && !listening_) {
    releaseNextFrame_ = false;
    host::Navigation::Of(rt).SetCaptured(false);
  }
  // In the frame of the choice, the Return or A that pressed the slot still counts as down and
  // would be bound at once.
  if (!listening_ || !l_ || rt.time().frameCount() == listening_->since) return;
  const host::Input& in = rt.input();
  const bool pad = listening_->pad;
  // Tested before the binding below, so Escape and B cancel for either kind of slot and never
  // reach Try.
  if (in.GetKeyDown(host::Key::Escape) || in.GetPadButtonDown(host::PadButton::B)) {
    // Copied first, since Stop clears listening_.
    const std::string action = Bindings::Label(listening_->action);
    Stop();
    Say(action + " keeps its controls.");
    return;
  }
  // Only the slot's own kind of device is read: a key pressed while a pad slot waits is ignored,
  // and the reverse.
  if (!pad && in.firstKeyDown() != host::Key::Count) Try(in.firstKeyDown());
  else if (pad && in.pads().FirstDown() != host::PadButton::Count) Try(in.pads().FirstDown());
}
