#pragma once
// Components the runtime tests put on their objects.

#include <string>
#include <vector>

#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"

/// Writes "NAME.Point" to a shared journal at every call point it has.
class Journal : public host::Component {
  BOGIE_COMPONENT(Journal)
 public:
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  std::string label = "?";
  void Fields(host::FieldVisitor& f) override { f("label", label); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& point) { lines().push_back(label + "." + point); }
};

/// Holds one field of every kind, and answers a few messages.
class Holder : public host::Component {
  BOGIE_COMPONENT(Holder)
 public:
  enum class Mood { Calm = 0, Angry = 2 };
  int count = 0;
  float speed = 1.5f;
  bool flag = false;
  std::string text = "default";
  host::Vec2 offset{};
  host::Vec3 where{};
  host::Color tint{};
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  host::Ref<host::GameObject> target;
  host::Ref<Holder> peer;
  std::vector<host::Ref<host::GameObject>> others;
  host::Template spawn;

  // Run-time state: not declared, so copies start from the construction values.
  int received = 0;
  float lastFloat = 0;
  host::Vec2 lastVec{};

  void Fields(host::FieldVisitor& f) override {
    f("count", count);
    f("speed", speed);
    f("flag", flag);
    f("text", text);
    f("offset", offset);
    f("where", where);
    f("tint", tint);
    f("mood", mood);
    f("numbers", numbers);
    f("target", target);
    f("peer", peer);
    f("others", others);
    f("spawn", spawn);
  }
  static void Messages(host::MessageTable<Holder>& m) {
    m.On("Touched", &Holder::Touched);
    m.On("SetState", &Holder::SetState);
    m.On("Shake", &Holder::Shake);
    m.On("Scale", &Holder::Scale);
  }
  void Touched() { ++received; }
  void SetState(int s) { count = s; ++received; }
  void Shake(host::Vec2 v) { lastVec = v; ++received; }
  void Scale(float f) { lastFloat = f; ++received; }
};

template <>
struct host::EnumValues<Holder::Mood> {
  static constexpr std::pair<const char*, Holder::Mood> all[] = {{"Calm", Holder::Mood::Calm}, {"Angry", Holder::Mood::Angry}};
};

/// A component with no per-frame call points at all.
class Quiet : public host::Component {
  BOGIE_COMPONENT(Quiet)
};

/// Registers the test components and returns a runtime on the test content.
inline host::RuntimeDef TestRuntimeDef() {
  host::ComponentRegistry::Global().Add<Journal>();
  host::ComponentRegistry::Global().Add<Holder>();
  host::ComponentRegistry::Global().Add<Quiet>();
  host::RuntimeDef def;
  def.contentDir = BOGIE_TEST_DATA "/content";
  return def;
}
