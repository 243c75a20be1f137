#pragma once
// The frame clock: game time (scaled, frozen at time scale 0), frame time, fixed step, frame count.

#include <cstdint>

namespace host {

/// The fixed physics step every runtime starts with; the game never changes it.
inline constexpr float kFixedStep = 0.02f;
/// The longest real time one frame counts, as every runtime starts: the game never changes it.
inline constexpr float kFrameTimeCap = 1.0f / 3.0f;
/// How far short of a whole step the accumulator may fall and still take it, so frames that add
/// up to whole steps give them all; the accumulator may thus end a frame this far below zero.
inline constexpr double kStepTolerance = 1e-9;
/// The most fixed steps one frame holds: far above what a frame of the longest counted time
/// holds at the game's step (17), so only a broken clock reaches it.
inline constexpr int kMostStepsAFrame = 256;

/// Everything the clock carries from one frame to the next; a run started from it again with the
/// same frame times ticks the same, fixed steps included.
struct ClockState {
  double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
  float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = kFixedStep, timeScale = 1, maximumDeltaTime = kFrameTimeCap;
  int64_t frameCount = 0;
  int targetFrameRate = -1;
};

class Time {
 public:
  /// Seconds of game clock since start; inside a fixed step, the time of that step.
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  /// Game-clock advance of this frame; inside a fixed step, the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  /// Seconds since start, ignoring the time scale.
  double unscaledTime() const { return unscaledTime_; }
  /// This frame's advance, ignoring the time scale.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Seconds of game clock at the last fixed step.
  double fixedTime() const { return fixedTime_; }
  /// The fixed physics step (0.02 s).
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  /// Sets the fixed physics step.
  void SetFixedDeltaTime(float s) { if (s > 0) fixedDeltaTime_ = s; }
  /// Multiplier of the game clock; 0 freezes the clock and the fixed steps.
  float timeScale() const { return timeScale_; }
  /// Sets the time scale (negative values count as 0).
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  /// The longest real time one frame may count (longer frames are cut to it).
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  /// Sets the frame-time cap.
  void SetMaximumDeltaTime(float s) { if (s > 0) maximumDeltaTime_ = s; }
  /// Frames begun since start.
  int64_t frameCount() const { return frameCount_; }
  /// Wanted frames per second (-1: the display's rate).
  int targetFrameRate() const { return targetFrameRate_; }
  /// Sets the wanted frame rate.
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// True inside FixedUpdate and the physics step.
  bool inFixedStep() const { return inFixedStep_; }

  /// The clock as it stands.
  ClockState state() const;
  /// Puts the clock back to a state taken earlier (outside a fixed step).
  void Restore(const ClockState& s);

  /// Starts a frame of `realSeconds`; returns how many fixed steps it holds (at most
  /// kMostStepsAFrame, none on a step that is not positive), whatever state was restored.
  int BeginFrame(double realSeconds);
  /// Enters fixed step `i` of this frame.
  void BeginFixedStep();
  /// Leaves the fixed step.
  void EndFixedStep() { inFixedStep_ = false; }

 private:
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  double accumulator_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = kFixedStep;
  float timeScale_ = 1;
  float maximumDeltaTime_ = kFrameTimeCap;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inFixedStep_ = false;
};

}  // namespace host
