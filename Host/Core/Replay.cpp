#include "Host/Core/Replay.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Host/Core/CappedFile.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/Gamepads.h"
#include "Host/Core/Quoted.h"

namespace host {

namespace {

// An array without a terminating zero, so sizeof gives exactly the 4 bytes that are written and
// compared.
constexpr char kMagic[4] = {'B', 'D', 'R', 'P'};
constexpr size_t kLongestName = 255;
constexpr size_t kMostNamedValues = 64;
constexpr uint64_t kMostFinger = 1000;
constexpr uint64_t kMostPad = Gamepads::kMostPad;
// Just over a million seconds. It bounds one difference as well as the running sum, so adding the
// two stays within 2^41.
constexpr int64_t kMostMicros = int64_t{1} << 40;
// A frame's first varint: the change of its time in microseconds (zigzag), then three flags.
constexpr uint64_t kRaw = 1, kEvents = 2, kSameTime = 4, kFlagBits = 3;

// Moves the sign into the lowest bit so that small values of either sign give short varints: 0,
// -1, 1, -2 become 0, 1, 2, 3. The right shift of a negative number yields all ones, which flips
// the other bits.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
// For 3, the shift gives 1 and the low bit gives the mask -1, so the result is 1 ^ -1 = -2.
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

class Writer {
 public:
  void Byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
  // Seven bits per byte, lowest first, with the top bit set on every byte but the last: 300
  // becomes 0xAC 0x02. Values below 128 take one byte.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  void Signed(int64_t v) { Varint(ZigZag(v)); }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Stores the bit pattern, lowest byte first whatever the machine's own order, so the value comes
  // back exactly, down to the sign of a zero. SameResult depends on that for positions.
  void F32(float f) {
    const uint32_t v = std::bit_cast<uint32_t>(f);
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void F64(double d) { U64(std::bit_cast<uint64_t>(d)); }
  void Text(const std::string& s) {
    Varint(s.size());
    out += s;
  }
  std::string out;
};

class Reader {
 public:
  Reader(const std::string& bytes, const std::string& fileName) : bytes_(bytes), file_(fileName) {}
  [[noreturn]] void Fail(const std::string& what, size_t at) const {
    throw ContentError(file_ + ": byte " + std::to_string(at) + ": " + what);
  }
  [[noreturn]] void Fail(const std::string& what) const { Fail(what, pos_); }
  size_t pos() const { return pos_; }
  size_t left() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }
  uint8_t Byte(const char* what) {
    if (atEnd()) Fail(std::string("the file ends where ") + what + " should be");
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  uint64_t Varint(const char* what) {
    const size_t start = pos_;
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte(what);
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) {
        if (shift == 63 && b > 1) break;
        return v;
      }
    }
    Fail(std::string(what) + " is no number", start);
  }
  /// A count of things that take at least `each` bytes apiece: no more than the file still holds.
  uint64_t Count(const char* what, uint64_t most, size_t each = 1) {
    const size_t start = pos_;
    const uint64_t n = Varint(what);
    if (n > most || n > left() / each) Fail(std::string(what) + " " + std::to_string(n) + " is more than the file holds", start);
    return n;
  }
  int64_t Signed(const char* what) { return UnZigZag(Varint(what)); }
  int Int(const char* what, int64_t lo, int64_t hi) {
    const size_t start = pos_;
    const int64_t v = Signed(what);
    if (v < lo || v > hi) Fail(std::string(what) + " " + std::to_string(v) + " is out of range", start);
    return static_cast<int>(v);
  }
  uint64_t U64(const char* what) { return U64Bits(8, what); }
  float F32(const char* what) {
    const size_t start = pos_;
    const float f = std::bit_cast<float>(static_cast<uint32_t>(U64Bits(4, what)));
    if (!std::isfinite(f)) Fail(std::string(what) + " is not a finite number", start);
    return f;
  }
  double F64(const char* what) {
    const size_t start = pos_;
    const double d = std::bit_cast<double>(U64(what));
    if (!std::isfinite(d)) Fail(std::string(what) + " is not a finite number", start);
    return d;
  }
  /// A number from `lo` to `hi`, else "WHAT V is out of range".
  double F64Within(const char* what, double lo, double hi) {
    const size_t start = pos_;
    const double d = F64(what);
    if (!(d >= lo && d <= hi)) Fail(std::string(what) + " " + ShownNumber(d) + " is out of range", start);
    return d;
  }
  float F32Within(const char* what, float lo, float hi) {
    const size_t start = pos_;
    const float f = F32(what);
    if (!(f >= lo && f <= hi)) Fail(std::string(what) + " " + ShownNumber(f) + " is out of range", start);
    return f;
  }
  /// A number that must be `game`'s own, bit for bit.
  float F32Exactly(const char* what, float game) {
    const size_t start = pos_;
    const uint32_t bits = static_cast<uint32_t>(U64Bits(4, what));
    if (bits != std::bit_cast<uint32_t>(game))
      Fail(std::string(what) + " " + ShownNumber(std::bit_cast<float>(bits)) + " is not the " + ShownNumber(game) + " of this build", start);
    return game;
  }
  std::string Text(const char* what) {
    const uint64_t n = Count(what, kLongestName);
    std::string s = bytes_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  // `n` little-endian bytes.
  uint64_t U64Bits(int n, const char* what) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(Byte(what)) << (8 * i);
    return v;
  }

  const std::string& bytes_;
  const std::string& file_;
  size_t pos_ = 0;
};

// Writes the type byte, then just the fields that type carries; ReadEvent must list the same ones.
// Enum values are stored as numbers, so reordering types, keys, pad buttons or axes changes what
// existing replays mean.
void WriteEvent(Writer& w, const InputEvent& e) {
  w.Byte(static_cast<uint8_t>(e.type));
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown: case T::KeyUp: w.Byte(static_cast<uint8_t>(e.key)); break;
    // A touch is a finger followed by a position, so it falls into the pointer case for the second
    // part.
    case T::TouchDown: case T::TouchMove: w.Varint(static_cast<uint64_t>(e.id)); [[fallthrough]];
    case T::PointerDown: case T::PointerMove: w.F32(e.x); w.F32(e.y); break;
    case T::TouchUp: w.Varint(static_cast<uint64_t>(e.id)); break;
    case T::PadAdded: case T::PadRemoved: w.Varint(static_cast<uint64_t>(e.id)); break;
    case T::PadButtonDown: case T::PadButtonUp:
      w.Varint(static_cast<uint64_t>(e.id));
      w.Byte(static_cast<uint8_t>(e.button));
      break;
    case T::PadAxisMoved:
      w.Varint(static_cast<uint64_t>(e.id));
      w.Byte(static_cast<uint8_t>(e.axis));
      w.F32(e.value);
      break;
    // The remaining types, such as Quit and the focus changes, are their type byte alone.
    default: break;
  }
}

InputEvent ReadEvent(Reader& r) {
  InputEvent e;
  using T = InputEvent::Type;
  const size_t start = r.pos();
  const uint8_t type = r.Byte("an event");
  // PadAxisMoved is the highest type accepted, so a type added behind it in the enum needs this
  // bound moved.
  if (type > static_cast<uint8_t>(T::PadAxisMoved)) r.Fail("event type " + std::to_string(type) + " is unknown", start);
  e.type = static_cast<T>(type);
  auto finger = [&] {
    const size_t at = r.pos();
    const uint64_t id = r.Varint("a finger");
    // Compared while still 64 bits wide and unsigned: a negative id, which WriteEvent turns into a
    // huge number, fails here instead of being cut to some valid finger.
    if (id > kMostFinger) r.Fail("finger " + std::to_string(id) + " is out of range", at);
    e.id = static_cast<int>(id);
  };
  // Positions are fractions of the screen with both edges included. F32 has already refused NaN,
  // so these comparisons decide every case.
  auto position = [&] {
    const size_t at = r.pos();
    e.x = r.F32("a position");
    e.y = r.F32("a position");
    if (e.x < 0 || e.x > 1 || e.y < 0 || e.y > 1) r.Fail("a position lies off the screen", at);
  };
  auto pad = [&] {
    const size_t at = r.pos();
    const uint64_t id = r.Varint("a pad");
    if (id > kMostPad) r.Fail("pad " + std::to_string(id) + " is out of range", at);
    e.id = static_cast<int>(id);
  };
  switch (e.type) {
    case T::PadAdded: case T::PadRemoved: pad(); break;
    case T::PadButtonDown: case T::PadButtonUp: {
      pad();
      const size_t at = r.pos();
      const uint8_t button = r.Byte("a pad button");
      if (button >= kPadPhysicalButtons) r.Fail("pad button " + std::to_string(button) + " is unknown", at);
      e.button = static_cast<PadButton>(button);
      break;
    }
    case T::PadAxisMoved: {
      pad();
      const size_t at = r.pos();
      const uint8_t axis = r.Byte("a pad axis");
      if (axis >= static_cast<uint8_t>(PadAxis::Count)) r.Fail("pad axis " + std::to_string(axis) + " is unknown", at);
      e.axis = static_cast<PadAxis>(axis);
      const size_t valueAt = r.pos();
      e.value = r.F32("an axis position");
      if (!(e.value >= -1 && e.value <= 1)) r.Fail("an axis position lies outside -1 to 1", valueAt);
      break;
    }
    case T::KeyDown: case T::KeyUp: {
      const size_t at = r.pos();
      const uint8_t key = r.Byte("a key");
      if (key >= static_cast<uint8_t>(Key::Count)) r.Fail("key " + std::to_string(key) + " is unknown", at);
      e.key = static_cast<Key>(key);
      break;
    }
    case T::TouchDown: case T::TouchMove: finger(); position(); break;
    case T::PointerDown: case T::PointerMove: position(); break;
    case T::TouchUp: finger(); break;
    default: break;
  }
  return e;
}

}  // namespace

// Ranges are checked in DecodeReplay, not here. The launch and factor maps iterate in key order,
// so equal headers give equal bytes.
std::string EncodeReplay(const Replay& r) {
  Writer w;
  w.out.append(kMagic, sizeof kMagic);
  w.Byte(kReplayFormatVersion & 0xff);
  w.Byte(kReplayFormatVersion >> 8);
  const ReplayHeader& h = r.header;
  w.Text(h.codeVersion);
  w.U64(h.contentHash);
  w.Signed(h.sceneIndex);
  w.U64(h.random[0]);
  w.U64(h.random[1]);
  w.U64(h.clockSeed);
  const ClockState& c = h.clock;
  for (double d : {c.time, c.unscaledTime, c.fixedTime, c.accumulator}) w.F64(d);
  for (float f : {c.deltaTime, c.unscaledDeltaTime, c.fixedDeltaTime, c.timeScale, c.maximumDeltaTime}) w.F32(f);
  w.Signed(c.frameCount);
  w.Signed(c.targetFrameRate);
  w.Signed(h.screenWidth);
  w.Signed(h.screenHeight);
  for (float f : {h.safeArea.x, h.safeArea.y, h.safeArea.width, h.safeArea.height}) w.F32(f);
  w.Byte(h.mobile ? 1 : 0);
  w.Varint(h.launch.size());
  for (const auto& [name, value] : h.launch) {
    w.Text(name);
    w.Signed(value);
  }
  w.Varint(h.factors.size());
  for (const auto& [name, value] : h.factors) {
    w.Text(name);
    w.F32(value);
  }
  w.Signed(h.date);

  w.Varint(r.frames.size());
  // No valid frame time is negative, so the first frame cannot take the same-time form, which the
  // decoder would refuse there.
  double lastSeconds = -1;
  int64_t lastMicros = 0;
  for (const ReplayFrame& f : r.frames) {
    // The flag is left out for a frame without events, so an idle frame of unchanged length is the
    // single byte 4.
    const uint64_t events = f.events.empty() ? 0 : kEvents;
    const int64_t micros = std::llround(f.seconds * 1e6);
    if (f.seconds == lastSeconds) {
      w.Varint(kSameTime | events);
    } else if (static_cast<double>(micros) / 1e6 == f.seconds) {
      // Used only when dividing the rounded microseconds gives back the very same double, since
      // the decoder does that division. A first frame of 0.016667 s has difference 16667, zigzag
      // 33334, and head 266672 in three bytes; a following 0.016668 s has difference 1 and head 16
      // in one byte.
      w.Varint(ZigZag(micros - lastMicros) << kFlagBits | events);
      lastMicros = micros;
    } else {
      // A time such as 1/60 s is no whole number of microseconds and takes nine bytes. lastMicros
      // stays as it was, here and in the decoder, so the next difference counts from the last
      // whole-microsecond frame.
      w.Varint(kRaw | events);
      w.F64(f.seconds);
    }
    // Updated for every form, so a repeated raw time also shrinks to one byte.
    lastSeconds = f.seconds;
    if (events) {
      w.Varint(f.events.size());
      for (const InputEvent& e : f.events) WriteEvent(w, e);
    }
  }
  w.Text(r.result.cause);
  w.F32(r.result.time);
  w.F32(r.result.x);
  w.F32(r.result.y);
  // A member of a local is not moved on return by itself; without the move the whole string would
  // be copied.
  return std::move(w.out);
}

Replay DecodeReplay(const std::string& bytes, const std::string& fileName) {
  Reader r(bytes, fileName);
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    r.Fail("this is not a replay of Bogie Drift");
  for (size_t i = 0; i < sizeof kMagic; ++i) r.Byte("the mark");
  const uint16_t version = static_cast<uint16_t>(r.Byte("the format version") | r.Byte("the format version") << 8);
  if (version != kReplayFormatVersion)
    r.Fail("replay format " + std::to_string(version) + " is not the format " + std::to_string(kReplayFormatVersion) +
               " this game reads",
           sizeof kMagic);
  Replay out;
  ReplayHeader& h = out.header;
  h.codeVersion = r.Text("the code version");
  h.contentHash = r.U64("the content hash");
  h.sceneIndex = r.Int("the scene", 0, 1000);
  h.random[0] = r.U64("the random state");
  h.random[1] = r.U64("the random state");
  h.clockSeed = r.U64("the clock seed");
  // The clock as this build records it at the run's scene: its own fixed step, frame-time cap
  // and time scale (the game changes none of them before a run), times since the start and an
  // accumulator short of a step. Any other clock is no run of this build, and some never end a frame.
  const ClockState game;
  ClockState& c = h.clock;
  c.time = r.F64Within("the clock's time", 0, kReplayLongestClock);
  c.unscaledTime = r.F64Within("the clock's unscaled time", 0, kReplayLongestClock);
  c.fixedTime = r.F64Within("the clock's fixed time", 0, kReplayLongestClock);
  const size_t accumulatorAt = r.pos();
  c.accumulator = r.F64("the step accumulator");
  c.deltaTime = r.F32Within("the frame time", 0, game.maximumDeltaTime);
  c.unscaledDeltaTime = r.F32Within("the unscaled frame time", 0, game.maximumDeltaTime);
  c.fixedDeltaTime = r.F32Exactly("the fixed step", game.fixedDeltaTime);
  c.timeScale = r.F32Exactly("the time scale", game.timeScale);
  c.maximumDeltaTime = r.F32Exactly("the frame-time cap", game.maximumDeltaTime);
  if (!(c.accumulator >= -kStepTolerance && c.accumulator < c.fixedDeltaTime))
    r.Fail("the step accumulator " + ShownNumber(c.accumulator) + " is not within one step", accumulatorAt);
  const size_t frameCountAt = r.pos();
  c.frameCount = r.Signed("the frame count");
  if (c.frameCount < 0 || c.frameCount > kReplayMostFrameCount)
    r.Fail("the frame count " + std::to_string(c.frameCount) + " is out of range", frameCountAt);
  c.targetFrameRate = r.Int("the frame rate", -1, 10000);
  h.screenWidth = r.Int("the screen width", 1, kReplayLargestScreenSide);
  h.screenHeight = r.Int("the screen height", 1, kReplayLargestScreenSide);
  const size_t safeAreaAt = r.pos();
  for (float* f : {&h.safeArea.x, &h.safeArea.y, &h.safeArea.width, &h.safeArea.height}) *f = r.F32("the safe area");
  const PixelRect& safe = h.safeArea;
  if (!(safe.x >= 0 && safe.y >= 0 && safe.width >= 0 && safe.height >= 0 &&
        static_cast<double>(safe.x) + safe.width <= h.screenWidth && static_cast<double>(safe.y) + safe.height <= h.screenHeight))
    r.Fail("the safe area lies outside the screen", safeAreaAt);
  const size_t phoneAt = r.pos();
  const uint8_t phone = r.Byte("the phone flag");
  if (phone > 1) r.Fail("the phone flag " + std::to_string(phone) + " is neither 0 nor 1", phoneAt);
  h.mobile = phone == 1;
  for (uint64_t n = r.Count("the number of choices", kMostNamedValues, 2); n > 0; --n) {
    std::string name = r.Text("a choice's name");
    h.launch[name] = r.Int("a choice", INT32_MIN, INT32_MAX);
  }
  for (uint64_t n = r.Count("the number of factors", kMostNamedValues, 5); n > 0; --n) {
    std::string name = r.Text("a factor's name");
    h.factors[name] = r.F32("a factor");
  }
  h.date = r.Signed("the date");

  const uint64_t frames = r.Count("the number of frames", UINT64_MAX);
  out.frames.resize(frames);
  double lastSeconds = -1;
  int64_t lastMicros = 0;
  for (uint64_t i = 0; i < frames; ++i) {
    ReplayFrame& f = out.frames[i];
    const size_t at = r.pos();
    const uint64_t head = r.Varint("a frame");
    if (head & kSameTime) {
      if (lastSeconds < 0 || head & kRaw || head >> kFlagBits) r.Fail("frame " + std::to_string(i) + " is malformed", at);
      f.seconds = lastSeconds;
    } else if (head & kRaw) {
      if (head >> kFlagBits) r.Fail("frame " + std::to_string(i) + " is malformed", at);
      f.seconds = r.F64("a frame time");
    } else {
      const int64_t delta = UnZigZag(head >> kFlagBits);
      // Bounded so that adding never overflows; the frame's length is judged below.
      if (delta < -kMostMicros || delta > kMostMicros) r.Fail("frame " + std::to_string(i) + " has an impossible time", at);
      lastMicros += delta;
      if (lastMicros < -kMostMicros || lastMicros > kMostMicros) r.Fail("frame " + std::to_string(i) + " has an impossible time", at);
      f.seconds = static_cast<double>(lastMicros) / 1e6;
    }
    if (!(f.seconds > 0 && f.seconds <= kReplayLongestFrame))
      r.Fail("frame " + std::to_string(i) + " lasts an impossible " + std::to_string(f.seconds) + " s", at);
    lastSeconds = f.seconds;
    if (head & kEvents) {
      const uint64_t n = r.Count("the number of events", 4096);
      if (n == 0) r.Fail("frame " + std::to_string(i) + " says it has events but has none", at);
      f.events.reserve(n);
      for (uint64_t k = 0; k < n; ++k) f.events.push_back(ReadEvent(r));
    }
  }
  out.result.cause = r.Text("the end's cause");
  out.result.time = r.F32Within("the end's clock", 0, kReplayLongestClock);
  out.result.x = r.F32("the end's position");
  out.result.y = r.F32("the end's position");
  if (!r.atEnd()) r.Fail(std::to_string(r.left()) + " stray bytes after the end of the run");
  return out;
}

Replay LoadReplay(const std::string& path) {
  return ParseCappedFile(path, kReplayMostBytes, "a replay",
                         [&](const std::string& bytes) { return DecodeReplay(bytes, ShownPath(path)); });
}

// Comparing bits makes 0 and -0 differ and lets a NaN equal itself, unlike ==.
bool SameResult(const ReplayResult& a, const ReplayResult& b) {
  return a.cause == b.cause && std::llround(static_cast<double>(a.time) * 1e6) == std::llround(static_cast<double>(b.time) * 1e6) &&
         std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}

// Nine significant digits are enough to tell any two floats apart. A very long cause is cut to fit
// the buffer.
std::string DescribeResult(const ReplayResult& r) {
  char text[160];
  std::snprintf(text, sizeof text, "%s at %.6f s, x %.9g y %.9g", r.cause.empty() ? "no end" : r.cause.c_str(),
                static_cast<double>(r.time), static_cast<double>(r.x), static_cast<double>(r.y));
  return text;
}

}  // namespace host
