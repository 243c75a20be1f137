#include "Host/Service/ServiceScreen.h"

#include <ctime>

#include "Host/Core/Runtime.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Interface/Text.h"
#include "Host/Service/LocalGameService.h"

namespace host {

namespace {
constexpr Color kShade{0.04f, 0.05f, 0.09f, 0.86f};
constexpr Color kCard{0.11f, 0.13f, 0.22f, 1};
constexpr Color kGold{0.96f, 0.79f, 0.36f, 1};
constexpr Color kPale{0.96f, 0.94f, 0.9f, 1};
constexpr Color kDim{0.5f, 0.53f, 0.6f, 1};

GameObject& Panel(Runtime& rt, const std::string& name, Transform* parent, Vec2 min, Vec2 max) {
  GameObject& o = rt.CreateObject(name, parent);
  RectTransform& r = o.AddComponent<RectTransform>();
  r.anchorMin = min;
  r.anchorMax = max;
  r.sizeDelta = {0, 0};
  return o;
}

void Label(Runtime& rt, Transform* parent, const std::string& text, Vec2 min, Vec2 max, int size, Color c,
           TextAnchor align) {
  Text& t = Panel(rt, "Text", parent, min, max).AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = c;
  t.alignment = align;
  t.wrap = false;
}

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

void ServiceScreen::Build(const std::string& heading, const std::vector<std::pair<std::string, std::string>>& rows,
                          const std::vector<bool>& lit) {
  Close();
  Runtime& rt = runtime_;
  GameObject& root = rt.CreateObject("Game service");
  rt.DontDestroyOnLoad(root);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 100;
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 0.5f;
  root_ = &root;
  openedFrame_ = rt.time().frameCount();
  Panel(rt, "Shade", &root.transform(), {0, 0}, {1, 1}).AddComponent<Image>().color = kShade;
  GameObject& card = Panel(rt, "Card", &root.transform(), {0.2f, 0.06f}, {0.8f, 0.94f});
  card.AddComponent<Image>().color = kCard;
  Transform* c = &card.transform();
  Label(rt, c, heading, {0.04f, 0.88f}, {0.96f, 0.98f}, 44, kGold, TextAnchor::MiddleCenter);
  const float top = 0.86f, bottom = 0.08f;
  const float step = rows.empty() ? 0 : (top - bottom) / static_cast<float>(std::max<size_t>(rows.size(), 10));
  for (size_t i = 0; i < rows.size(); ++i) {
    const float hi = top - step * static_cast<float>(i), lo = hi - step;
    const Color color = i < lit.size() && !lit[i] ? kDim : kPale;
    Label(rt, c, rows[i].first, {0.06f, lo}, {0.7f, hi}, 28, color, TextAnchor::MiddleLeft);
    Label(rt, c, rows[i].second, {0.7f, lo}, {0.94f, hi}, 28, color, TextAnchor::MiddleRight);
  }
  if (rows.empty()) Label(rt, c, "No scores yet", {0.06f, 0.4f}, {0.94f, 0.6f}, 32, kDim, TextAnchor::MiddleCenter);
  Label(rt, c, "ESC, SPACE OR A TAP CLOSES", {0.04f, 0.01f}, {0.96f, 0.07f}, 22, kDim, TextAnchor::MiddleCenter);
}

void ServiceScreen::ShowAchievements(const LocalGameService& service) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::vector<bool> lit;
  for (const auto& a : service.achievements()) {
    const bool done = service.Progress(a.id) >= 100;
    rows.emplace_back(a.title, done ? "UNLOCKED" : "locked");
    lit.push_back(done);
  }
  Build("ACHIEVEMENTS", rows, lit);
}

void ServiceScreen::ShowLeaderboard(const LocalGameService& service, const std::string& leaderboardId) {
  std::string title = "LEADERBOARD";
  for (const auto& l : service.leaderboards())
    if (l.id == leaderboardId) title = l.title;
  std::vector<std::pair<std::string, std::string>> rows;
  int place = 1;
  for (const auto& s : service.Scores(leaderboardId))
    rows.emplace_back(std::to_string(place++) + ".  " + Seconds(s.value), Date(s.when));
  Build(title, rows, {});
}

void ServiceScreen::Close() {
  if (GameObject* r = root_.get()) runtime_.Destroy(*r);
  root_ = nullptr;
}

void ServiceScreen::Filter() {
  if (!open()) return;
  const Input& in = runtime_.input();
  const bool close = in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Space) ||
                     in.GetMouseButtonDown() || (in.touchCount() > 0 && in.GetTouch(0).phase == TouchPhase::Began);
  runtime_.SuppressInput();
  // The press that opened the screen is not the one that closes it.
  if (close && runtime_.time().frameCount() != openedFrame_) Close();
}

}  // namespace host
