#include "Scripts/Menus/UnsavedPlayNotice.h"

#include "Host/Core/Runtime.h"
#include "Host/Input/FocusGroup.h"
#include "Host/Input/Focusable.h"
#include "Host/Input/HitArea.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Interface/ScreenParts.h"
#include "Host/Service/ScreenButton.h"
#include "Scripts/Intro/IntroComic.h"
#include "Scripts/SceneIndex.h"

namespace {
using host::Vec2;
using host::screen::kButton;
using host::screen::kCard;
using host::screen::kGold;
using host::screen::kHint;
using host::screen::kPale;
using host::screen::kShade;

// Over the menu's own panels and the game service's screens: nothing else may take the press.
constexpr int kSortingOrder = 120;
}  // namespace

UnsavedPlayNotice::UnsavedPlayNotice(host::Runtime& runtime) : runtime_(runtime) {
  listener_ = runtime_.AddSceneLoadedListener([this](int index) { SceneLoaded(index); });
  runtime_.AddReportSection([this](nlohmann::json& r) { r["unsavedNotice"] = {{"open", open()}, {"dismissed", dismissed_}}; });
}

UnsavedPlayNotice::~UnsavedPlayNotice() { runtime_.RemoveSceneLoadedListener(listener_); }

void UnsavedPlayNotice::SceneLoaded(int index) {
  // The notice belongs to the screen it covers; one a scene load took away before the player
  // answered it comes back on the next title or menu.
  root_ = nullptr;
  safeArea_ = nullptr;
  // A folder that fails this game for another reason (one it may not write) is not what the
  // notice says; the log says that one.
  if (dismissed_ || !runtime_.dataFolder().heldElsewhere()) return;
  if (index != SceneIndex::title && index != SceneIndex::menu) return;
  // The comic plays over the title once a launch and hands on to the menu: the notice waits for it.
  if (index == SceneIndex::title && runtime_.FindObjectOfType<IntroComic>()) return;
  Build();
}

void UnsavedPlayNotice::Build() {
  host::Runtime& rt = runtime_;
  host::GameObject& root = rt.CreateObject("Unsaved play notice");
  host::Canvas& canvas = root.AddComponent<host::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 0.5f;
  // The focus leaves the screen beneath for the notice's one button while it shows, so Return or
  // a pad's A presses that button, and Back (Escape, a pad's B) is taken here rather than leaving
  // the title or the menu.
  root.AddComponent<host::FocusGroup>().onBack = [this] { Answer(); };
  root_ = &root;
  // The frame after the load is the first to draw it: a press in that frame was made before the
  // player could read it, so it is held back without closing the notice.
  firstShownFrame_ = rt.time().frameCount() + 1;
  // The shade takes every press, so the pointer reaches nothing beneath.
  host::GameObject& shade = host::StretchedPanel(rt, "Shade", &root.transform(), {0, 0}, {1, 1});
  shade.AddComponent<host::Image>().color = kShade;
  shade.AddComponent<host::HitArea>();
  host::GameObject& safe = host::StretchedPanel(rt, "Safe Area", &root.transform(), {0, 0}, {1, 1});
  safeArea_ = safe.GetComponent<host::RectTransform>();
  FitToSafeArea();
  // Upright, the card takes the phone's width and more of its height, and its words grow to
  // match: the canvas's scale follows the width and the height alike, so a narrow screen would
  // show them small.
  const bool tall = rt.screen().portrait();
  const auto size = [tall](int wide) { return tall ? wide * 4 / 3 : wide; };
  host::GameObject& card = host::StretchedPanel(rt, "Card", &safe.transform(), tall ? Vec2{0.04f, 0.24f} : Vec2{0.19f, 0.16f},
                                                tall ? Vec2{0.96f, 0.76f} : Vec2{0.81f, 0.84f});
  card.AddComponent<host::Image>().color = kCard;
  host::Transform* c = &card.transform();
  host::StretchedLabel(rt, c, "ALREADY RUNNING", {0.05f, 0.82f}, {0.95f, 0.95f}, size(48), kGold);
  host::Text& body = host::StretchedLabel(
      rt, c,
      "Another copy of Bogie Drift is already running, and it is using your saved progress.\n\n"
      "This copy plays without saving: nothing you unlock, beat or switch here is kept.",
      {0.06f, 0.44f}, {0.94f, 0.8f}, size(32), kPale);
  body.wrap = true;
  host::Text& hint = host::StretchedLabel(rt, c, "To play with your progress, close this copy and go on in the other one.",
                                          {0.06f, 0.27f}, {0.94f, 0.42f}, size(26), kHint);
  hint.wrap = true;
  host::GameObject& button = host::StretchedPanel(rt, "Play without saving", c, {0.24f, 0.07f}, {0.76f, 0.21f});
  button.AddComponent<host::Image>().color = kButton;
  button.AddComponent<host::HitArea>();
  button.AddComponent<host::ScreenButton>().pressed = [this] { Answer(); };
  button.AddComponent<host::Focusable>().first = true;
  host::StretchedLabel(rt, &button.transform(), "PLAY WITHOUT SAVING", {0.04f, 0}, {0.96f, 1}, size(28), kPale);
}

// The card keeps clear of a phone's notch and rounded corners; a desktop window is safe throughout.
void UnsavedPlayNotice::FitToSafeArea() {
  if (host::RectTransform* r = safeArea_.get()) host::FitToSafeArea(*r, runtime_.screen());
}

bool UnsavedPlayNotice::Pressed() const {
  const host::Input& in = runtime_.input();
  if (in.GetMouseButtonDown() || in.firstKeyDown() != host::Key::Count || in.pads().FirstDown() != host::PadButton::Count)
    return true;
  for (const host::Touch& t : in.touches())
    if (t.phase == host::TouchPhase::Began) return true;
  return false;
}

void UnsavedPlayNotice::Answer() {
  const int64_t frame = runtime_.time().frameCount();
  if (!open() || frame <= firstShownFrame_) return;
  dismissed_ = true;
  answeredFrame_ = frame;
  runtime_.Destroy(*root_);
  root_ = nullptr;
  safeArea_ = nullptr;
}

// The focus and the pointer may have been handed this frame's press before this runs (their
// order among the runtime's parts is not fixed): the notice's button and shade then took it.
void UnsavedPlayNotice::FrameStart() {
  if (open()) {
    FitToSafeArea();
    if (Pressed()) Answer();
  }
  // Also in the frame that answered it: the press that closed the notice does nothing else.
  if (open() || answeredFrame_ == runtime_.time().frameCount()) runtime_.SuppressInput();
}
