// The replay file: what is written reads back as it was, and each kind of damage is refused with
// one message naming the file and the byte, reading nothing past the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "Host/Core/ContentError.h"
#include "Host/Core/Replay.h"

namespace {

using Type = host::InputEvent::Type;

// The defaults fill what an event type does not use, with Key::Count standing for no key. The
// button, axis and value fields keep what InputEvent itself gives them, and PadEvent sets those.
host::InputEvent Event(Type type, host::Key key = host::Key::Count, float x = 0, float y = 0, int id = 0) {
  host::InputEvent e;
  e.type = type;
  e.key = key;
  e.x = x;
  e.y = y;
  e.id = id;
  return e;
}

// The pad's number travels in the id field, the same one that holds the finger of a touch. That is
// why the damage cases below set id to 16 for a pad and to 5000 for a finger.
host::InputEvent PadEvent(Type type, int pad, host::PadButton b = host::PadButton::Count,
                          host::PadAxis a = host::PadAxis::Count, float value = 0) {
  host::InputEvent e = Event(type, host::Key::Count, 0, 0, pad);
  e.button = b;
  e.axis = a;
  e.value = value;
  return e;
}

/// A short run with every kind of frame time and event.
host::Replay Sample() {
  host::Replay r;
  r.header.codeVersion = "abc123";
  r.header.contentHash = 0x0123456789abcdefull;
  r.header.sceneIndex = 3;
  r.header.random = {99, 0xfedcba9876543210ull};
  r.header.clockSeed = 1700000000;
  r.header.clock.time = 12.5;
  r.header.clock.accumulator = 0.013;
  r.header.clock.frameCount = 321;
  r.header.screenWidth = 1080;
  r.header.screenHeight = 2400;
  r.header.safeArea = {0, 0, 1080, 2310};
  r.header.mobile = true;
  r.header.launch = {{"train", 2}, {"world", 3}, {"guiOn", 1}};
  r.header.factors = {{"speedFactor", 1.92f}};
  r.header.date = 1766534400;
  // The second time repeats the first, 0.016667, 0.016401 and 0.05 are whole microseconds, and
  // 1/60 and 1/240 are not. The read-back test compares them exactly, so none of these kinds may
  // be rounded.
  for (double s : {1.0 / 60, 1.0 / 60, 0.016667, 0.016401, 0.05, 1.0 / 240}) r.frames.push_back({s, {}});
  // The damage cases pick frames and events by their index, such as frames[1].events[1] for the
  // key release. Adding or reordering events here means changing those indexes too.
  r.frames[1].events = {Event(Type::KeyDown, host::Key::Up), Event(Type::KeyUp, host::Key::S)};
  // The pointer's y of 1 lies right on the border and must still decode, so positions include 1
  // itself. The damage case with 1.5 is the one refused.
  r.frames[3].events = {Event(Type::TouchDown, host::Key::Count, 0.75f, 0.3f, 4), Event(Type::PointerMove, host::Key::Count, 0.2f, 1),
                        Event(Type::TouchUp, host::Key::Count, 0, 0, 4), Event(Type::FocusLost), Event(Type::Quit)};
  // Pad 1 is added, used and removed within one frame. The axis value -0.8125 is a sum of powers
  // of two, so a float holds it exactly.
  r.frames[4].events = {PadEvent(Type::PadAdded, 1), PadEvent(Type::PadButtonDown, 1, host::PadButton::Start),
                        PadEvent(Type::PadAxisMoved, 1, host::PadButton::Count, host::PadAxis::RightY, -0.8125f),
                        PadEvent(Type::PadButtonUp, 1, host::PadButton::DPadRight), PadEvent(Type::PadRemoved, 1)};
  r.result = {"hazard", 13.123456f, 31.2021f, -1.8125f};
  return r;
}

// Unequal sizes end the comparison first, so the loop cannot index past the shorter list. Floats
// are compared with no tolerance, because the file must return the same values.
bool SameEvents(const std::vector<host::InputEvent>& a, const std::vector<host::InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].key != b[i].key || a[i].x != b[i].x || a[i].y != b[i].y || a[i].id != b[i].id ||
        a[i].button != b[i].button || a[i].axis != b[i].axis || a[i].value != b[i].value)
      return false;
  return true;
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
  const host::Replay r = Sample();
  // Encoding and decoding happen in memory. The name "run.replay" is passed for the error
  // messages, and no file of that name is needed.
  const host::Replay back = host::DecodeReplay(host::EncodeReplay(r), "run.replay");
  EXPECT_EQ(back.header.codeVersion, r.header.codeVersion);
  EXPECT_EQ(back.header.contentHash, r.header.contentHash);
  EXPECT_EQ(back.header.random, r.header.random);
  EXPECT_EQ(back.header.clockSeed, r.header.clockSeed);
  EXPECT_EQ(back.header.clock.time, r.header.clock.time);
  EXPECT_EQ(back.header.clock.accumulator, r.header.clock.accumulator);
  EXPECT_EQ(back.header.clock.frameCount, r.header.clock.frameCount);
  EXPECT_EQ(back.header.safeArea, r.header.safeArea);
  EXPECT_TRUE(back.header.mobile);
  EXPECT_EQ(back.header.launch, r.header.launch);
  EXPECT_EQ(back.header.factors, r.header.factors);
  EXPECT_EQ(back.header.date, r.header.date);
  ASSERT_EQ(back.frames.size(), r.frames.size());
  for (size_t i = 0; i < r.frames.size(); ++i) {
    // Exact equality is meant here: a frame time that came back slightly different would let a
    // replayed run drift from the recorded one.
    EXPECT_EQ(back.frames[i].seconds, r.frames[i].seconds) << "frame " << i;
    EXPECT_TRUE(SameEvents(back.frames[i].events, r.frames[i].events)) << "frame " << i;
  }
  EXPECT_TRUE(host::SameResult(back.result, r.result));
}

TEST(ReplayFile, AMinuteOfSteadyFramesTakesAFewBytesEach) {
  host::Replay r = Sample();
  // 3600 frames of 1/60 s make one minute. The 200 bytes on top leave room for the header, the
  // result and the first frame time, which has none before it to repeat.
  r.frames.assign(3600, {1.0 / 60, {}});
  EXPECT_LT(host::EncodeReplay(r).size(), 3600u + 200u) << "a repeated frame time costs one byte";
  // The times run from 0.016000 to 0.017499 s in whole microseconds and then start over.
  // Neighbours always differ, so no frame can use the one-byte form for a repeated time.
  for (size_t i = 0; i < r.frames.size(); ++i) r.frames[i].seconds = (16000 + static_cast<double>(i % 1500)) / 1e6;
  EXPECT_LT(host::EncodeReplay(r).size(), 2 * 3600u + 200u) << "a jittering window's frame time costs two";
}

// Returns the refusal's text, or a sentence that matches none of the expected messages, so a file
// wrongly accepted fails the caller's checks. An exception of another type is not caught and fails
// the test by itself.
std::string Message(const std::string& bytes) {
  try {
    host::DecodeReplay(bytes, "run.replay");
  } catch (const host::ContentError& e) {
    return e.what();
  }
  return "read without complaint";
}

TEST(ReplayFile, EveryCutShortFileIsRefused) {
  const std::string whole = host::EncodeReplay(Sample());
  // The lengths go from 0 to one byte short of the whole, so the complete file, which is valid, is
  // not among them.
  for (size_t n = 0; n < whole.size(); ++n) {
    const std::string m = Message(whole.substr(0, n));
    // A backward search starting at position 0 can match only at the front, so this tests for a
    // prefix.
    EXPECT_EQ(m.rfind("run.replay: byte ", 0), 0u) << n << ": " << m;
    // The wording depends on where the cut falls. The empty file, for one, is called not a replay,
    // while a count left with too few bytes behind it is more than the file holds.
    EXPECT_TRUE(m.find("ends") != std::string::npos || m.find("more than the file holds") != std::string::npos ||
                m.find("not a replay") != std::string::npos)
        << n << ": " << m;
  }
}

TEST(ReplayFile, DamagedFilesAreRefusedNamingThePlace) {
  const std::string whole = host::EncodeReplay(Sample());
  // This copy serves to find where the frame count starts. Its result is cleared as well, since a
  // cause such as "hazard" would make the end longer than the 13 bytes reckoned with below.
  host::Replay noFrames = Sample();
  noFrames.frames.clear();
  noFrames.result = {};
  // Without frames, the frame count is the byte before the end's 13 (empty cause, three floats).
  std::string noFrameBytes = host::EncodeReplay(noFrames);
  // The end takes 1 byte for the empty cause and 3 x 4 for the floats, 13 in all, and the count of
  // zero takes 1 more. Cutting 14 leaves the header alone, so its size is the offset of the count.
  noFrameBytes.resize(noFrameBytes.size() - 14);
  const size_t frameCountAt = noFrameBytes.size();
  // Damages a fresh sample and encodes it, so the cases do not affect one another. The encoder
  // writes the bad value as it stands, which leaves the refusal to the decoder.
  auto with = [](const std::function<void(host::Replay&)>& damage) {
    host::Replay r = Sample();
    damage(r);
    return host::EncodeReplay(r);
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  // The format is two bytes at offset 4, low byte first, so 07 00 reads as 7; the explicit length
  // of 2 keeps the zero byte in the string. In the huge count the five bytes carry seven bits
  // each, 4 x 7 + 4 = 32 set bits, giving 4294967295. It must be refused by comparing it with the
  // bytes left, before memory is reserved for that many frames.
  const Case cases[] = {
      {"empty", "", "run.replay: byte 0: this is not a replay of Bogie Drift"},
      {"another mark", "PNG\x89" + whole.substr(4), "run.replay: byte 0: this is not a replay of Bogie Drift"},
      {"a newer format", whole.substr(0, 4) + std::string("\x07\x00", 2) + whole.substr(6),
       "run.replay: byte 4: replay format 7 is not the format 1 this game reads"},
      {"a huge frame count", noFrameBytes + "\xff\xff\xff\xff\x0f",
       "run.replay: byte " + std::to_string(frameCountAt) + ": the number of frames 4294967295 is more than the file holds"},
      {"a frame of no time", with([](host::Replay& r) { r.frames[2].seconds = 0; }), "frame 2 lasts an impossible 0.000000 s"},
      {"a frame of twenty seconds", with([](host::Replay& r) { r.frames[4].seconds = 20; }), "frame 4 lasts an impossible 20.000000 s"},
      {"a negative frame", with([](host::Replay& r) { r.frames[0].seconds = -1.0 / 3; }), "frame 0 lasts an impossible"},
      {"a frame of no number", with([](host::Replay& r) { r.frames[3].seconds = std::numeric_limits<double>::quiet_NaN(); }),
       "a frame time is not a finite number"},
      {"an unknown event", with([](host::Replay& r) { r.frames[1].events[0].type = static_cast<Type>(42); }),
       "event type 42 is unknown"},
      {"an unknown key", with([](host::Replay& r) { r.frames[1].events[1].key = static_cast<host::Key>(200); }),
       "key 200 is unknown"},
      {"a pad out of range", with([](host::Replay& r) { r.frames[4].events[0].id = 16; }), "pad 16 is out of range"},
      {"a pad button made of an axis", with([](host::Replay& r) { r.frames[4].events[1].button = host::PadButton::LeftTrigger; }),
       "pad button 15 is unknown"},
      {"an unknown axis", with([](host::Replay& r) { r.frames[4].events[2].axis = host::PadAxis::Count; }), "pad axis 6 is unknown"},
      {"a stick past its end", with([](host::Replay& r) { r.frames[4].events[2].value = 1.5f; }),
       "an axis position lies outside -1 to 1"},
      {"a finger out of range", with([](host::Replay& r) { r.frames[3].events[0].id = 5000; }), "finger 5000 is out of range"},
      {"a touch off the screen", with([](host::Replay& r) { r.frames[3].events[0].x = 1.5f; }), "a position lies off the screen"},
      {"stray bytes", whole + "xy", "2 stray bytes after the end of the run"},
  };
  for (const Case& c : cases) {
    const std::string m = Message(c.bytes);
    // The expected text may stand anywhere in the message, because most cases leave out the byte
    // offset. The next check still asks for the file name and an offset at the front.
    EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
    EXPECT_EQ(m.rfind("run.replay: byte ", 0), 0u) << c.what << ": " << m;
  }
}

// Where a field starts in the file: the first byte at which the encoder writes a replay with it
// forged apart from the replay without.
size_t FieldAt(void (*forge)(host::Replay&)) {
  const host::Replay plain = Sample();
  host::Replay forged = plain;
  forge(forged);
  const std::string a = host::EncodeReplay(plain), b = host::EncodeReplay(forged);
  return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

TEST(ReplayFile, AHeaderThisBuildCouldNotRecordIsRefusedNamingTheField) {
  struct Case {
    const char* what;
    void (*forge)(host::Replay&);
    std::string message;
  };
  constexpr double kHuge = 1.67e243;
  const Case cases[] = {
      {"a fixed step of zero", [](host::Replay& r) { r.header.clock.fixedDeltaTime = 0; }, "the fixed step 0 is not the 0.02 of this build"},
      {"a negative fixed step", [](host::Replay& r) { r.header.clock.fixedDeltaTime = -0.02f; }, "the fixed step -0.02 is not"},
      {"a tiny fixed step", [](host::Replay& r) { r.header.clock.fixedDeltaTime = 1e-30f; }, "the fixed step 1e-30 is not"},
      {"a fixed step of no number", [](host::Replay& r) { r.header.clock.fixedDeltaTime = std::numeric_limits<float>::quiet_NaN(); },
       "the fixed step nan is not"},
      {"a huge time scale", [](host::Replay& r) { r.header.clock.timeScale = 3e38f; }, "the time scale 3e+38 is not the 1 of this build"},
      {"a slowed clock", [](host::Replay& r) { r.header.clock.timeScale = 0.5f; }, "the time scale 0.5 is not the 1 of this build"},
      {"a frozen clock", [](host::Replay& r) { r.header.clock.timeScale = 0; }, "the time scale 0 is not"},
      {"a negative frame-time cap", [](host::Replay& r) { r.header.clock.maximumDeltaTime = -5; }, "the frame-time cap -5 is not"},
      {"a huge frame-time cap", [](host::Replay& r) { r.header.clock.maximumDeltaTime = 3e38f; }, "the frame-time cap 3e+38 is not"},
      {"a huge accumulator", [](host::Replay& r) { r.header.clock.accumulator = kHuge; }, "the step accumulator 1.67e+243 is not within one step"},
      {"a negative accumulator", [](host::Replay& r) { r.header.clock.accumulator = -0.01; }, "the step accumulator -0.01 is not within one step"},
      {"an accumulator of a whole step", [](host::Replay& r) { r.header.clock.accumulator = 0.02; }, "the step accumulator 0.02 is not"},
      {"a negative time", [](host::Replay& r) { r.header.clock.time = -420; }, "the clock's time -420 is out of range"},
      {"a time of ages", [](host::Replay& r) { r.header.clock.time = kHuge; }, "the clock's time 1.67e+243 is out of range"},
      {"an unscaled time of ages", [](host::Replay& r) { r.header.clock.unscaledTime = 1e300; }, "the clock's unscaled time 1e+300 is out of range"},
      {"a negative fixed time", [](host::Replay& r) { r.header.clock.fixedTime = -1; }, "the clock's fixed time -1 is out of range"},
      {"a frame longer than the cap", [](host::Replay& r) { r.header.clock.deltaTime = 10; }, "the frame time 10 is out of range"},
      {"a negative unscaled frame", [](host::Replay& r) { r.header.clock.unscaledDeltaTime = -1; }, "the unscaled frame time -1 is out of range"},
      {"the last frame count", [](host::Replay& r) { r.header.clock.frameCount = std::numeric_limits<int64_t>::max(); },
       "the frame count 9223372036854775807 is out of range"},
      {"a negative frame count", [](host::Replay& r) { r.header.clock.frameCount = -1; }, "the frame count -1 is out of range"},
      {"a screen of 65536 x 65536", [](host::Replay& r) { r.header.screenWidth = r.header.screenHeight = 65536; },
       "the screen width 65536 is out of range"},
      {"a screen of no height", [](host::Replay& r) { r.header.screenHeight = 0; }, "the screen height 0 is out of range"},
      {"a safe area past the screen", [](host::Replay& r) { r.header.safeArea.width = 1081; }, "the safe area lies outside the screen"},
      {"a safe area left of it", [](host::Replay& r) { r.header.safeArea.x = -1; }, "the safe area lies outside the screen"},
      {"a safe area below it", [](host::Replay& r) { r.header.safeArea.y = 100; }, "the safe area lies outside the screen"},
      {"a negative safe area", [](host::Replay& r) { r.header.safeArea.height = -1; }, "the safe area lies outside the screen"},
      {"a negative end", [](host::Replay& r) { r.result.time = -420; }, "the end's clock -420 is out of range"},
  };
  for (const Case& c : cases) {
    host::Replay r = Sample();
    c.forge(r);
    const std::string m = Message(host::EncodeReplay(r));
    EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
    EXPECT_EQ(m.rfind("run.replay: byte ", 0), 0u) << c.what << ": " << m;
  }
  // The message points at the field itself.
  const auto stepless = [](host::Replay& r) { r.header.clock.fixedDeltaTime = 0; };
  host::Replay r = Sample();
  stepless(r);
  EXPECT_EQ(Message(host::EncodeReplay(r)).rfind("run.replay: byte " + std::to_string(FieldAt(stepless)) + ": the fixed step", 0), 0u)
      << Message(host::EncodeReplay(r));
  // A phone flag other than 0 or 1 is no flag this build writes.
  std::string flagged = host::EncodeReplay(Sample());
  const size_t flagAt = FieldAt([](host::Replay& grounded) { grounded.header.mobile = false; });
  ASSERT_EQ(flagged[flagAt], 1);
  flagged[flagAt] = 2;
  EXPECT_NE(Message(flagged).find("byte " + std::to_string(flagAt) + ": the phone flag 2 is neither 0 nor 1"), std::string::npos)
      << Message(flagged);
}

TEST(ReplayFile, AClockAtTheEdgesOfWhatTheGameRecordsReads) {
  // The accumulator may end a frame a whisker below zero, and just short of a step.
  for (double accumulator : {-host::kStepTolerance, 0.0, 0.0199999}) {
    host::Replay r = Sample();
    r.header.clock.accumulator = accumulator;
    r.header.clock.deltaTime = r.header.clock.unscaledDeltaTime = host::kFrameTimeCap;
    EXPECT_EQ(Message(host::EncodeReplay(r)), "read without complaint") << accumulator;
  }
}

TEST(ReplayFile, AMissingFileIsNamed) {
  try {
    host::LoadReplay("/nonexistent/run.replay");
    FAIL() << "a missing file was read";
  } catch (const host::ContentError& e) {
    EXPECT_STREQ(e.what(), "/nonexistent/run.replay: cannot be read (No such file or directory)");
  }
}

}  // namespace
