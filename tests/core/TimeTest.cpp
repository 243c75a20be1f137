// The frame clock restored from any state, however broken, still ends every frame with a
// bounded number of fixed steps and no overflow.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include "Host/Core/Time.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Frame {
  int steps = -1;
  host::ClockState after;
};

// One frame of `seconds` on a clock restored to `state`, on a thread of its own: a frame that
// never ends fails the test after a generous wait instead of holding up the suite.
std::optional<Frame> BeginOneFrame(const host::ClockState& state, double seconds) {
  auto done = std::make_shared<std::promise<Frame>>();
  std::future<Frame> result = done->get_future();
  std::thread([done, state, seconds] {
    host::Time time;
    time.Restore(state);
    Frame f;
    f.steps = time.BeginFrame(seconds);
    f.after = time.state();
    done->set_value(f);
  }).detach();
  if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return std::nullopt;
  return result.get();
}

TEST(Time, AFrameOnAnyRestoredClockEndsWithBoundedSteps) {
  struct Case {
    const char* what;
    void (*forge)(host::ClockState&);
    double seconds;
    int steps;  // the steps the frame holds
  };
  const Case cases[] = {
      {"the game's own clock", [](host::ClockState&) {}, 0.1, 5},
      {"a fixed step of zero", [](host::ClockState& c) { c.fixedDeltaTime = 0; }, 1.0 / 60, 0},
      {"a negative fixed step", [](host::ClockState& c) { c.fixedDeltaTime = -0.02f; }, 1.0 / 60, 0},
      {"a fixed step of no number", [](host::ClockState& c) { c.fixedDeltaTime = kNaN; }, 1.0 / 60, 0},
      {"a tiny fixed step", [](host::ClockState& c) { c.fixedDeltaTime = 1e-30f; }, 1.0 / 60, host::kMostStepsAFrame},
      {"a huge time scale", [](host::ClockState& c) { c.timeScale = 3e38f; }, 1.0 / 60, host::kMostStepsAFrame},
      {"a negative time scale", [](host::ClockState& c) { c.timeScale = -3e38f; }, 1.0 / 60, 0},
      {"a huge accumulator", [](host::ClockState& c) { c.accumulator = 1.67e243; }, 1.0 / 60, host::kMostStepsAFrame},
      {"an endless accumulator", [](host::ClockState& c) { c.accumulator = kInf; }, 1.0 / 60, host::kMostStepsAFrame},
      {"a negative accumulator", [](host::ClockState& c) { c.accumulator = -1e10; }, 1.0 / 60, 0},
      {"a negative frame-time cap", [](host::ClockState& c) { c.maximumDeltaTime = -5; }, 1.0 / 60, 0},
      {"a frame-time cap of no number", [](host::ClockState& c) { c.maximumDeltaTime = kNaN; }, 1.0 / 60, 0},
      {"a huge frame-time cap", [](host::ClockState& c) { c.maximumDeltaTime = 3e38f; }, 10, host::kMostStepsAFrame},
      {"the last frame count", [](host::ClockState& c) { c.frameCount = std::numeric_limits<int64_t>::max(); }, 0.02, 1},
  };
  for (const Case& c : cases) {
    host::ClockState state;
    c.forge(state);
    const std::optional<Frame> f = BeginOneFrame(state, c.seconds);
    ASSERT_TRUE(f) << c.what << ": the frame never ended";
    EXPECT_EQ(f->steps, c.steps) << c.what;
    EXPECT_GE(f->after.frameCount, state.frameCount) << c.what;
    EXPECT_GE(f->after.unscaledDeltaTime, 0.0f) << c.what;
    EXPECT_LE(f->after.unscaledDeltaTime, std::max(0.0f, state.maximumDeltaTime)) << c.what;
    EXPECT_FALSE(std::isinf(f->after.deltaTime)) << c.what;
    // Whatever a frame could not catch up is gone, so the next frame is bounded the same way.
    if (c.steps == host::kMostStepsAFrame) {
      EXPECT_LT(f->after.accumulator, state.fixedDeltaTime) << c.what;
    }
  }
}

TEST(Time, WholeStepsOfFramesGiveEveryStep) {
  // Sixty frames of 1/60 s hold fifty steps of 0.02 s, though no sum of them is exact.
  host::Time time;
  int steps = 0;
  for (int i = 0; i < 60; ++i) steps += time.BeginFrame(1.0 / 60);
  EXPECT_EQ(steps, 50);
  EXPECT_GE(time.state().accumulator, -host::kStepTolerance);
  EXPECT_LT(time.state().accumulator, host::kFixedStep);
}

}  // namespace
