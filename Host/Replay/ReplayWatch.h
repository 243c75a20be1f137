#pragma once
// Watching a recorded run inside the running game: the run plays again in a runtime of its own
// (no data folder, so progress, records, achievements and leaderboards stay as they are), drawn
// where the game draws, while the game stands still. The viewer's keys, clicks, taps and pads
// drive only the watch: Space, a tap, the pause button or a pad's A stand still and go on; Right
// and Left (or the buttons, or a pad's D-pad) play faster and slower; Escape, the leave button or
// a pad's B leave; a window that loses the focus stands still. A run that ended stays on screen
// a moment and the watch ends by itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Host/Core/FrameGuest.h"
#include "Host/Core/Gamepads.h"
#include "Host/Core/Replay.h"
#include "Host/Replay/WatchControls.h"

namespace host {

class AudioSystem;
class Runtime;
class VideoSystem;

/// How a watch ended.
enum class WatchEnd {
  Left,   ///< the viewer left (Escape, the leave button)
  Ended,  ///< the run ended and its end was shown
  Quit,   ///< the window was closed
};

/// How a replay is watched.
struct WatchDef {
  bool demo = false;  ///< the idle title's demo: marked "DEMO", no buttons, and any key, click, tap or pad button leaves
};

/// The speeds a replay plays at, slowest first; it starts at 1.
inline constexpr float kWatchSpeeds[] = {0.25f, 0.5f, 1, 2, 4, 8};
/// How much smaller than the game's own interface a run recorded on `inner` shows its words when
/// fitted into `outer`: the square root of the window's area over the fitted picture's. 1 when
/// the shapes match; about 2 for a wide run on a portrait phone, or a phone's run on a wide window.
float WatchZoom(const Screen& outer, const Screen& inner);
/// The gain the sound of a replay plays at `speed` with (its pitch and tempo follow the speed).
float WatchSoundGain(float speed);
/// How long a run's end stays on screen before the watch ends, in real seconds.
inline constexpr double kWatchLinger = 2.5;

/// Starts watching the replay `file` in place of `game`'s frames from its next frame on (see
/// Runtime::LendFrames); `done` runs in the frame it ends, saying how, and the game runs again
/// from the next frame on.
/// False, with one message naming the file, when it is no replay this build can play or another
/// is playing: the game goes on untouched. `done` may start the next watch.
bool WatchReplay(Runtime& game, const std::string& file, std::function<void(WatchEnd)> done, std::string& error,
                 WatchDef def = {});

class ReplayWatch : public FrameGuest {
 public:
  /// Holds the game's sound and starts the run of `replay` in a runtime of its own (its own
  /// state, apart from the game's) with the game's kind of sound and drawing. Throws ContentError.
  ReplayWatch(Runtime& game, Replay replay, WatchDef def = {});
  /// Ends the watched runtime and gives the game back its sound.
  ~ReplayWatch() override;

  bool Frame(double realSeconds, const std::vector<InputEvent>& events) override;
  Runtime& shown() override { return *runtime_; }

  /// How it ended, once it has.
  WatchEnd end() const { return end_; }
  /// The speed it plays at now.
  float speed() const { return kWatchSpeeds[speed_]; }
  /// True while standing still.
  bool paused() const { return paused_; }
  /// Recorded frames played so far.
  size_t played() const { return next_; }

 private:
  void Press(Key key);
  void Tap(float x, float y);
  void PadPresses();
  void Leave();
  void Pause(bool paused);
  void Step(int faster);
  bool RunEnded() const;
  float RunClock() const;

  Runtime& game_;
  Replay replay_;
  WatchDef def_;
  std::unique_ptr<Runtime> runtime_;
  VideoSystem* video_ = nullptr;
  AudioSystem* audio_ = nullptr;
  float heardSpeed_ = 1;
  WatchControls controls_;
  Gamepads pads_;  // the viewer's pads, apart from the run's recorded ones
  size_t next_ = 0;
  double budget_ = 0, lingered_ = 0;
  int speed_ = 2;
  bool paused_ = false, over_ = false;
  WatchEnd end_ = WatchEnd::Ended;
};

}  // namespace host
