#pragma once
// The menu scene of tests/data/menu (the real menu components on stand-in art), opened the way
// the game opens it: the controller made by the title, progress set, then the menu loaded. Keys,
// presses and drags go through the runtime's input as a player's would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Host/Audio/AudioSource.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Logic.h"
#include "tests/support/GameRuntime.h"

class MenuScene : public ::testing::Test {
 protected:
  MenuScene() {
    dataDir = std::filesystem::temp_directory_path() /
              ("bogie-menu-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
  }
  ~MenuScene() override {
    rt.reset();
    std::filesystem::remove_all(dataDir);
  }

  /// Starts the program at the title, lets `progress` set the controller up, opens the menu.
  void Open(const std::function<void(Logic&)>& progress = {}, host::Screen screen = {}) {
    host::RuntimeDef def;
    def.contentDir = contentDir;
    def.dataDir = dataDir.string();
    def.screen = screen;
    rt = MakeGameRuntime(def, BOGIE_CONTENT_DIR "/Audio");
    if (setUp) setUp(*rt);
    rt->LoadSceneNow(1);
    Frames(1);
    if (progress) progress(logic());
    rt->LoadSceneNow(2);
    Frames(1);
  }
  Logic& logic() { return *rt->FindWithTag("Logic")->GetComponent<Logic>(); }
  template <class T>
  T& Get(const std::string& path) {
    host::GameObject* o = rt->Find(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  /// The object of that name, shown or hidden.
  host::GameObject* Any(const std::string& name) {
    for (const auto& o : rt->objects())
      if (o->name() == name) return o.get();
    return nullptr;
  }
  /// One-shots started on the main camera's source so far (the menu's change sounds).
  int Sounds() { return Get<host::AudioSource>("Main Camera").oneShotsStarted(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }
  /// Runs frames for about `s` seconds.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  void Send(host::InputEvent::Type type, host::Vec2 at = {}, host::Key k = host::Key::Count, int id = 0) {
    host::InputEvent e;
    e.type = type;
    e.key = k;
    e.x = at.x;
    e.y = at.y;
    e.id = id;
    rt->QueueEvent(e);
  }
  /// A key pressed for one frame.
  void Key(host::Key k) {
    Send(host::InputEvent::Type::KeyDown, {}, k);
    Frames(1);
    Send(host::InputEvent::Type::KeyUp, {}, k);
    Frames(1);
  }
  /// A world point as the input's screen fractions (x from the left, y from the top).
  host::Vec2 Screen(host::Vec2 world) {
    const host::Camera* cam = host::Camera::main(*rt);
    const host::Vec3 p = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x / static_cast<float>(rt->screen().width), 1 - p.y / static_cast<float>(rt->screen().height)};
  }
  /// A press and release of the mouse (or a tap of finger 0 on a phone) on a world point.
  void PressAt(host::Vec2 world) {
    const bool phone = rt->screen().isMobile;
    Send(phone ? host::InputEvent::Type::TouchDown : host::InputEvent::Type::PointerDown, Screen(world));
    Frames(1);
    Send(phone ? host::InputEvent::Type::TouchUp : host::InputEvent::Type::PointerUp, Screen(world));
    Frames(1);
  }
  /// A press on `from`, a steady drag to `to` over `steps` frames, and the release.
  void Drag(host::Vec2 from, host::Vec2 to, int steps = 10) {
    const bool phone = rt->screen().isMobile;
    Send(phone ? host::InputEvent::Type::TouchDown : host::InputEvent::Type::PointerDown, Screen(from));
    Frames(1);
    const host::Vec2 a = Screen(from), b = Screen(to);
    for (int i = 1; i <= steps; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      Send(phone ? host::InputEvent::Type::TouchMove : host::InputEvent::Type::PointerMove,
           {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
      Frames(1);
    }
    Send(phone ? host::InputEvent::Type::TouchUp : host::InputEvent::Type::PointerUp, b);
    Frames(1);
  }

  std::filesystem::path dataDir;
  std::function<void(host::Runtime&)> setUp;  ///< adds to the new runtime what a test needs before the title loads
  std::string contentDir = BOGIE_TEST_DATA "/menu";  ///< the stand-in menu; the game's own Content/ for whole-game tests
  std::unique_ptr<host::Runtime> rt;
};
