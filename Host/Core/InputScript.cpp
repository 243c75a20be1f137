#include "Host/Core/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "Host/Core/CappedFile.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/Gamepads.h"
#include "Host/Core/Quoted.h"

namespace host {

namespace {

// Far beyond any run (about 500 years at 60 frames a second), and far enough from the limit of
// the frame counter that a key's release on the next frame still fits.
constexpr long long kMaxFrame = 1'000'000'000'000;

// The args kind decides how many words must follow and which blocks of Parse read them. Its values
// index kArgCount, so both must change together.
struct EventSpec {
  const char* name;
  InputEvent::Type type;
  enum Args { None, KeyArg, Position, Finger, FingerPosition, Pad, PadButtonArg, PadAxisArg } args;
};

// "key" and "pad-button" carry the type of the press; Parse adds the matching release itself.
constexpr EventSpec kEvents[] = {
    {"key-down", InputEvent::Type::KeyDown, EventSpec::KeyArg},
    {"key-up", InputEvent::Type::KeyUp, EventSpec::KeyArg},
    {"key", InputEvent::Type::KeyDown, EventSpec::KeyArg},
    {"pointer-down", InputEvent::Type::PointerDown, EventSpec::Position},
    {"pointer-move", InputEvent::Type::PointerMove, EventSpec::Position},
    {"pointer-up", InputEvent::Type::PointerUp, EventSpec::None},
    {"touch-down", InputEvent::Type::TouchDown, EventSpec::FingerPosition},
    {"touch-move", InputEvent::Type::TouchMove, EventSpec::FingerPosition},
    {"touch-up", InputEvent::Type::TouchUp, EventSpec::Finger},
    {"focus-lost", InputEvent::Type::FocusLost, EventSpec::None},
    {"focus-gained", InputEvent::Type::FocusGained, EventSpec::None},
    {"quit", InputEvent::Type::Quit, EventSpec::None},
    {"pad-add", InputEvent::Type::PadAdded, EventSpec::Pad},
    {"pad-remove", InputEvent::Type::PadRemoved, EventSpec::Pad},
    {"pad-button-down", InputEvent::Type::PadButtonDown, EventSpec::PadButtonArg},
    {"pad-button-up", InputEvent::Type::PadButtonUp, EventSpec::PadButtonArg},
    {"pad-button", InputEvent::Type::PadButtonDown, EventSpec::PadButtonArg},
    {"pad-axis", InputEvent::Type::PadAxisMoved, EventSpec::PadAxisArg},
};

// The events pressed on one frame and released on the next.
bool PressAndRelease(const std::string& name) { return name == "key" || name == "pad-button"; }

// The whole word must be a number: for "12x" stoll stops after 2 of 3 characters, so it is
// refused. Overflow makes stoll throw and counts as a failure too.
bool ParseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stoll(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size();
}

// An empty word needs no check of its own because stof throws on it. stof also reads "nan" and
// "inf", hence the isfinite test.
bool ParseFraction(const std::string& s, float& out) {
  size_t used = 0;
  try {
    out = std::stof(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size() && std::isfinite(out) && out >= 0.0f && out <= 1.0f;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Always throws, so the code after each check may rely on what was checked, such as spec not
    // being null.
    auto fail = [&](const std::string& what) -> void {
      throw ContentError(fileName + ":" + std::to_string(number) + ": " + what);
    };
    // Cut before splitting, so a line with just a comment has no words and is skipped, though it
    // still counts in the line number.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    long long frame = 0;
    if (!ParseInt(w[0], frame) || frame < 0 || frame > kMaxFrame)
      fail(Quoted(w[0]) + " is not a frame number (0 to " + std::to_string(kMaxFrame) + ")");
    if (w.size() < 2) fail("an event name must follow the frame number");
    const EventSpec* spec = nullptr;
    for (const EventSpec& s : kEvents)
      if (w[1] == s.name) spec = &s;
    if (!spec) fail("unknown event " + Quoted(w[1]));
    // One count for each Args value, in enum order: Position takes x and y, FingerPosition a
    // finger id before them.
    static constexpr size_t kArgCount[] = {0, 1, 2, 1, 3, 1, 2, 3};
    const size_t want = kArgCount[spec->args];
    // The exact count keeps the reads of w[at] and w[at + 1] below within the line.
    if (w.size() - 2 != want)
      fail(Quoted(w[1]) + " takes " + std::to_string(want) + " argument" + (want == 1 ? "" : "s") + ", not " +
           std::to_string(w.size() - 2));
    InputEvent e;
    e.type = spec->type;
    // The next argument to read; an id moves it on. In "30 touch-down 2 0.5 0.25" the finger is
    // w[2], so x is w[3] and y is w[4].
    size_t at = 2;
    if (spec->args == EventSpec::KeyArg) {
      const auto key = KeyFromName(w[2]);
      // F11 has a name in the key table but is refused here like an unknown key.
      if (!key || *key == Key::F11) fail("unknown key " + Quoted(w[2]));
      e.key = *key;
    }
    if (spec->args == EventSpec::Finger || spec->args == EventSpec::FingerPosition) {
      long long id = 0;
      if (!ParseInt(w[at], id) || id < 0 || id > 1000) fail(Quoted(w[at]) + " is not a finger id (0 to 1000)");
      e.id = static_cast<int>(id);
      ++at;
    }
    if (spec->args == EventSpec::Pad || spec->args == EventSpec::PadButtonArg || spec->args == EventSpec::PadAxisArg) {
      long long id = 0;
      if (!ParseInt(w[at], id) || id < 0 || id > Gamepads::kMostPad)
        fail(Quoted(w[at]) + " is not a pad number (0 to " + std::to_string(Gamepads::kMostPad) + ")");
      e.id = static_cast<int>(id);
      ++at;
    }
    if (spec->args == EventSpec::PadButtonArg) {
      const auto button = PadButtonFromName(w[at]);
      // LeftTrigger has the value 15 and is the first one refused; a script reaches it by moving
      // its axis.
      if (!button || static_cast<int>(*button) >= kPadPhysicalButtons)
        fail("unknown pad button " + Quoted(w[at]) + " (sticks and triggers move with pad-axis)");
      e.button = *button;
    }
    if (spec->args == EventSpec::PadAxisArg) {
      const auto axis = PadAxisFromName(w[at]);
      if (!axis) fail("unknown pad axis " + Quoted(w[at]));
      e.axis = *axis;
      float v = 0;
      size_t used = 0;
      try {
        v = std::stof(w[at + 1], &used);
      } catch (...) {
        // A word is never empty, so 0 differs from its size and the check below reports the
        // failure.
        used = 0;
      }
      // Triggers get the same range here; Gamepads::MoveAxis raises their negative values to 0.
      if (used != w[at + 1].size() || !std::isfinite(v) || v < -1.0f || v > 1.0f)
        fail("axis position " + Quoted(w[at + 1]) + " is not a number from -1 to 1");
      e.value = v;
    }
    if (spec->args == EventSpec::Position || spec->args == EventSpec::FingerPosition) {
      if (!ParseFraction(w[at], e.x)) fail("x " + Quoted(w[at]) + " is not a fraction of the screen (0 to 1)");
      if (!ParseFraction(w[at + 1], e.y)) fail("y " + Quoted(w[at + 1]) + " is not a fraction of the screen (0 to 1)");
    }
    script.events_.push_back({frame, e});
    if (PressAndRelease(w[1])) {
      // Just the two press types get here. "10 key Space" gives a KeyDown on frame 10 and a KeyUp
      // on frame 11.
      e.type = e.type == InputEvent::Type::KeyDown ? InputEvent::Type::KeyUp : InputEvent::Type::PadButtonUp;
      script.events_.push_back({frame + 1, e});
    }
  }
  // Lines may come in any order of frames, and EventsOf needs them sorted. The sort must be stable
  // to keep the file order within a frame.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  // A folder, a device or a pipe is no script anyone wrote: a folder would even read as one
  // without events. A file that cannot be looked at says why when it is read.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!ec && !std::filesystem::is_regular_file(status)) throw ContentError(ShownPath(path) + ": is not an input script file");
  return ParseCappedFile(path, kMostBytes, "an input script",
                         [&](const std::string& text) { return Parse(text, ShownPath(path)); });
}

// Events of skipped frames are dropped: with events on frames 3 and 5, asking for 5 first loses
// the one on 3. Asking for the same frame again adds nothing.
void InputScript::EventsOf(int64_t frame, std::vector<InputEvent>& out) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
  while (next_ < events_.size() && events_[next_].frame == frame) out.push_back(events_[next_++].event);
}

}  // namespace host
