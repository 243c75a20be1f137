#pragma once
// The run's clock and state: where the game is (title, menu, run, crash), the chosen train and
// worlds, the run's time through the worlds and the speed it brings, and the instants of the last
// scene load and crash. Only numbers: no objects, files or sound.

class RunClock {
 public:
  enum class State { Intro = 0, Title = 1, Menu = 2, MenuLocked = 3, Playing = 4, Lost = 5 };
  /// The train, by its difficulty.
  enum class Mode { Easy = 0, Normal = 1, Hard = 2 };

  static constexpr float EasySpeedFactor = 0.7f;
  static constexpr float NormalSpeedFactor = 1.0f;
  static constexpr float HardSpeedFactor = 1.6f;
  static constexpr float GAIN_SPEED_FACTOR = 1.2f;

  /// A clock whose worlds last `worldTime` seconds, read each time (content and tests set it).
  explicit RunClock(const float& worldTime) : worldTime_(worldTime) {}

  /// The current state.
  State state() const { return state_; }
  /// Sets the state.
  void SetState(State s) { state_ = s; }
  /// True from the press on START until the run is left: the train leaving the menu, the run and
  /// its crash.
  bool RunUnderWay() const { return state_ == State::MenuLocked || state_ == State::Playing || state_ == State::Lost; }

  /// The selected train.
  Mode mode() const { return mode_; }
  /// Selects a train.
  void SetMode(Mode m) { mode_ = m; }
  /// The selected train as a number: 2 for Hard, 1 for Normal, 0 for anything else.
  int train() const;

  /// The run's time in seconds, counted from the start of world 0.
  float time() const { return time_; }
  /// Sets the run's time.
  void SetTime(float t) { time_ = t; }
  /// Moves the run's time on by `dt` seconds.
  void Advance(float dt) { time_ += dt; }
  /// The length of a world in seconds.
  float worldTime() const { return worldTime_; }
  /// The world the run is in.
  int world() const { return world_; }
  /// Sets the world the run is in.
  void SetWorld(int w) { world_ = w; }
  /// The world chosen in the menu, where a run starts.
  int selectedWorld() const { return selectedWorld_; }
  /// Chooses the world a run starts in.
  void SetSelectedWorld(int w) { selectedWorld_ = w; }
  /// True when the run's time has left the current world and another follows (the last is world 3).
  bool LeftWorld() const;

  /// Grows from 1.0 at time 0 to 1.2 at three worlds, then by 0.1 every 20 s up to 3.2.
  float TimeFactor() const;
  /// The train's factor times the time factor.
  float SpeedFactor() const;

  /// The game-clock instant of the last crash, 0 after a scene load.
  float deadTime() const { return deadTime_; }
  /// Sets the instant of the last crash.
  void SetDeadTime(float t) { deadTime_ = t; }
  /// The game-clock instant the run crashed, for the retry's delay.
  float lostTime() const { return lostTime_; }
  /// Sets the instant the run crashed.
  void SetLostTime(float t) { lostTime_ = t; }
  /// The game-clock instant the game scene last loaded.
  float lastLoadedTime() const { return lastLoadedTime_; }
  /// Sets the instant the game scene loaded.
  void SetLastLoadedTime(float t) { lastLoadedTime_ = t; }

 private:
  const float& worldTime_;
  State state_ = State::Title;
  Mode mode_ = Mode::Easy;
  float time_ = 0;
  int world_ = 0, selectedWorld_ = 0;
  float deadTime_ = 0, lostTime_ = 0, lastLoadedTime_ = 0;
};
