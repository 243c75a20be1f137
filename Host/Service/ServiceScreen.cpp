#include "Host/Service/ServiceScreen.h"

#include <ctime>

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Host/Input/FocusGroup.h"
#include "Host/Input/Focusable.h"
#include "Host/Input/HitArea.h"
#include "Host/Input/Navigation.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Interface/ScreenParts.h"
#include "Host/Interface/Text.h"
#include "Host/Replay/ReplayWatch.h"
#include "Host/Service/LocalGameService.h"

namespace host {

namespace {
using screen::kButton;
using screen::kCard;
using screen::kGold;
using screen::kPale;
using screen::kShade;
constexpr Color kDim{0.5f, 0.53f, 0.6f, 1};
constexpr Color kChosen{0.62f, 0.44f, 0.12f, 1};

std::string Date(int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

std::string Seconds(int64_t ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%03lld s", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
  return buf;
}
}  // namespace

void ServiceScreen::Build(const std::string& heading, const std::vector<Row>& rows, bool replays) {
  Close();
  Runtime& rt = runtime_;
  GameObject& root = rt.CreateObject("Game service");
  rt.DontDestroyOnLoad(root);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 100;
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 0.5f;
  // The keyboard's and the pad's focus stays on the screen while it shows, and Back closes it.
  root.AddComponent<FocusGroup>().onBack = [this] { Close(); };
  root_ = &root;
  openedFrame_ = rt.time().frameCount();
  // The shade takes every press that misses a button, so nothing beneath it is pressed; a press
  // on it closes the screen.
  GameObject& shade = StretchedPanel(rt, "Shade", &root.transform(), {0, 0}, {1, 1});
  shade.AddComponent<Image>().color = kShade;
  shade.AddComponent<HitArea>();
  shade.AddComponent<ScreenButton>().pressed = [this] {
    if (runtime_.time().frameCount() != openedFrame_) Close();
  };
  GameObject& card = StretchedPanel(rt, "Card", &root.transform(), {0.2f, 0.06f}, {0.8f, 0.94f});
  card.AddComponent<Image>().color = kCard;
  Transform* c = &card.transform();
  StretchedLabel(rt, c, heading, {0.04f, 0.88f}, {0.96f, 0.98f}, 44, kGold, TextAnchor::MiddleCenter);
  const float top = 0.86f, bottom = 0.08f;
  const float step = rows.empty() ? 0 : (top - bottom) / static_cast<float>(std::max<size_t>(rows.size(), 10));
  // With a column of replays the date moves left to make room for it.
  const float split = replays ? 0.5f : 0.7f, dateEnd = replays ? 0.72f : 0.94f;
  for (size_t i = 0; i < rows.size(); ++i) {
    const float hi = top - step * static_cast<float>(i), lo = hi - step;
    const Row& row = rows[i];
    const Color color = row.lit ? kPale : kDim;
    // The focus goes down the list: a row is a stop of its own, or its WATCH button is.
    GameObject& line = StretchedPanel(rt, "Row " + std::to_string(i), c, {0.04f, lo}, {replays ? 0.73f : 0.96f, hi});
    if (row.replay.empty()) line.AddComponent<Focusable>().first = i == 0;
    const float w = replays ? 0.69f : 0.92f;
    StretchedLabel(rt, &line.transform(), row.left, {0.02f / w, 0}, {(split - 0.04f) / w, 1}, 28, color, TextAnchor::MiddleLeft);
    StretchedLabel(rt, &line.transform(), row.right, {(split - 0.04f) / w, 0}, {(dateEnd - 0.04f) / w, 1}, 28, color,
          TextAnchor::MiddleRight);
    if (!replays) continue;
    if (row.replay.empty()) {
      StretchedLabel(rt, c, "no replay", {0.75f, lo}, {0.95f, hi}, 24, kDim, TextAnchor::MiddleCenter);
      continue;
    }
    GameObject& button = StretchedPanel(rt, "Watch", c, {0.75f, lo + step * 0.1f}, {0.95f, hi - step * 0.1f});
    button.AddComponent<Image>().color = kButton;
    button.AddComponent<HitArea>();
    const size_t index = watch_.size();
    ScreenButton& press = button.AddComponent<ScreenButton>();
    press.pressed = [this, index] { Watch(index); };
    button.AddComponent<Focusable>().first = i == 0;
    StretchedLabel(rt, &button.transform(), "WATCH", {0, 0}, {1, 1}, 26, kPale, TextAnchor::MiddleCenter);
    watch_.emplace_back(&press);
    replays_.push_back(row.replay);
  }
  if (rows.empty()) StretchedLabel(rt, c, "No scores yet", {0.06f, 0.4f}, {0.94f, 0.6f}, 32, kDim, TextAnchor::MiddleCenter);
  const char* help = watch_.empty() ? "ESC, SPACE OR A TAP CLOSES" : "WATCH A REPLAY: A TAP, OR UP, DOWN AND RETURN  -  ESC CLOSES";
  StretchedLabel(rt, c, help, {0.04f, 0.01f}, {0.96f, 0.07f}, 22, kDim, TextAnchor::MiddleCenter);
  if (!watch_.empty()) Choose(0);
}

void ServiceScreen::ShowAchievements(const LocalGameService& service) {
  std::vector<Row> rows;
  for (const auto& a : service.achievements()) {
    const bool done = service.Progress(a.id) >= 100;
    rows.push_back({a.title, done ? "UNLOCKED" : "locked", done, {}});
  }
  Build("ACHIEVEMENTS", rows, false);
}

void ServiceScreen::ShowLeaderboard(const LocalGameService& service, const std::string& leaderboardId) {
  std::string title = "LEADERBOARD";
  for (const auto& l : service.leaderboards())
    if (l.id == leaderboardId) title = l.title;
  std::vector<Row> rows;
  int place = 1;
  for (const auto& s : service.Scores(leaderboardId))
    rows.push_back({std::to_string(place++) + ".  " + Seconds(s.value), Date(s.when), true,
                    service.ReplayOf(leaderboardId, s.value)});
  Build(title, rows, true);
}

void ServiceScreen::Choose(size_t button) {
  chosen_ = button;
  for (size_t i = 0; i < watch_.size(); ++i)
    if (ScreenButton* b = watch_[i].get())
      if (Image* look = b->gameObject().GetComponent<Image>()) look->color = i == chosen_ ? kChosen : kButton;
}

void ServiceScreen::Watch(size_t button) {
  if (button >= replays_.size()) return;
  Choose(button);
  std::string error;
  if (WatchReplay(runtime_, replays_[button], {}, error)) {
    watched_ = replays_[button];
    return;
  }
  // A damaged or foreign file: said once, and the screen stays as it is.
  runtime_.log().Warning(error);
  if (ScreenButton* b = watch_[button].get())
    if (Transform* label = b->transform().GetChild(0))
      if (Text* t = label->gameObject().GetComponent<Text>()) t->text = "CANNOT PLAY";
}

void ServiceScreen::Close() {
  if (GameObject* r = root_.get()) runtime_.Destroy(*r);
  root_ = nullptr;
  watch_.clear();
  replays_.clear();
  chosen_ = 0;
}

void ServiceScreen::Filter() {
  if (!open()) return;
  const Input& in = runtime_.input();
  // The press that opened the screen is not the one that closes it or starts a replay.
  const bool fresh = runtime_.time().frameCount() != openedFrame_;
  const bool close = in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::Space) ||
                     (watch_.empty() && in.GetKeyDown(Key::Return));
  // Up, Down and Return (or a pad) reach the WATCH buttons through the focus, which moved before
  // this; the chosen button is the focused one.
  if (const Focusable* f = Navigation::Of(runtime_).focused())
    for (size_t i = 0; i < watch_.size(); ++i)
      if (watch_[i] && &watch_[i]->gameObject() == &f->gameObject() && i != chosen_) Choose(i);
  runtime_.SuppressInput();
  if (close && fresh) Close();
}

}  // namespace host
