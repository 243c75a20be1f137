#include "Host/Replay/ReplayWatch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Host/Audio/AudioSystem.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/Quoted.h"
#include "Host/Core/ReplayPlayback.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/PointerDispatcher.h"
#include "Host/Video/VideoSystem.h"

namespace host {

namespace {
// A display frame plays at most this many recorded frames, so a fast replay of tiny frames
// cannot stall the window.
constexpr int kMostFramesAtOnce = 64;

void HoldSound(Runtime& rt, bool held) {
  if (auto* audio = rt.GetSubsystem<AudioSystem>()) audio->HoldSound(held);
}

float Width(const Screen& s) { return static_cast<float>(std::max(1, s.width)); }
float Height(const Screen& s) { return static_cast<float>(std::max(1, s.height)); }

// How the window draws the watched screen: at this scale, centred between black borders.
float FitScale(const Screen& outer, const Screen& inner) {
  return std::min(Width(outer) / Width(inner), Height(outer) / Height(inner));
}
}  // namespace

float WatchZoom(const Screen& outer, const Screen& inner) {
  const float fit = FitScale(outer, inner);
  return std::sqrt(Width(outer) * Height(outer) / (Width(inner) * Height(inner))) / fit;
}

float WatchSoundGain(float speed) {
  // Past 2x the sound climbs into the octaves the ear finds loudest and its clicks and notes
  // crowd together: it is turned down as it speeds up, so it stays a hint of the run.
  return speed <= 2 ? 1.0f : 2 / speed;
}

bool WatchReplay(Runtime& game, const std::string& file, std::function<void(WatchEnd)> done, std::string& error,
                 WatchDef def) {
  if (game.framesLent()) {
    error = ShownPath(file) + ": another replay is playing";
    return false;
  }
  try {
    Replay replay = LoadReplay(file);
    if (std::string why = ReplayVersionMismatch(replay.header, game.contentDir()); !why.empty()) {
      error = ShownPath(file) + ": " + why;
      return false;
    }
    // One that just ended gives the game its sound back before the next holds it.
    game.DropFinishedGuest();
    auto watch = std::make_unique<ReplayWatch>(game, std::move(replay), def);
    ReplayWatch* w = watch.get();
    game.LendFrames(std::move(watch), [w, done = std::move(done)] {
      if (done) done(w->end());
    });
    return true;
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
}

ReplayWatch::ReplayWatch(Runtime& game, Replay replay, WatchDef def)
    : game_(game), replay_(std::move(replay)), def_(def) {
  try {
    RuntimeDef watched = ReplayRuntimeDef(replay_.header, game.contentDir());
    watched.launch[kWatchedChoice] = 1;
    runtime_ = std::make_unique<Runtime>(watched);
    AudioSystem* gameAudio = game.GetSubsystem<AudioSystem>();
    const bool speakers = gameAudio && gameAudio->output() == AudioOutput::Speakers;
    audio_ = &runtime_->AddSubsystem(std::make_unique<AudioSystem>(
        *runtime_, AudioSystemDef{.folder = game.contentDir() + "/Audio",
                                  .output = speakers ? AudioOutput::Speakers : AudioOutput::Silent,
                                  .captureInto = gameAudio && gameAudio->capturing() ? gameAudio : nullptr}));
    const VideoSystem* gameVideo = game.GetSubsystem<VideoSystem>();
    video_ = &runtime_->AddSubsystem(std::make_unique<VideoSystem>(*runtime_, gameVideo ? gameVideo->window() : nullptr));
    video_->HoldFrames(true);
    PointerDispatcher::Of(*runtime_);
    runtime_->AddReportSection([this](nlohmann::json& r) {
      r["watch"] = {{"speed", speed()},        {"paused", paused_},   {"played", next_},
                    {"frames", replay_.frames.size()}, {"mark", controls_.markText()}};
    });
    StartReplay(*runtime_, replay_);
    controls_.Build(*runtime_, def_.demo, WatchZoom(game.screen(), runtime_->screen()));
    controls_.Show(RunClock(), speed(), paused_, false);
  } catch (...) {
    runtime_.reset();
    throw;
  }
  HoldSound(game_, true);
}

ReplayWatch::~ReplayWatch() {
  runtime_.reset();
  HoldSound(game_, false);
}

bool ReplayWatch::RunEnded() const { return runtime_->lastRunResult() || next_ >= replay_.frames.size(); }

float ReplayWatch::RunClock() const {
  if (const auto& end = runtime_->lastRunResult()) return end->time;
  return runtime_->recording() ? runtime_->recording()->result.time : replay_.result.time;
}

void ReplayWatch::Leave() {
  end_ = WatchEnd::Left;
  over_ = true;
}

void ReplayWatch::Pause(bool paused) {
  paused_ = paused;
  HoldSound(*runtime_, paused);
}

void ReplayWatch::Step(int faster) {
  speed_ = std::clamp(speed_ + faster, 0, static_cast<int>(std::size(kWatchSpeeds)) - 1);
}

void ReplayWatch::Press(Key key) {
  switch (key) {
    case Key::Escape:
      Leave();
      break;
    case Key::Space:
    case Key::Return:
      Pause(!paused_);
      break;
    case Key::Right:
    case Key::Up:
      Step(1);
      break;
    case Key::Left:
    case Key::Down:
      Step(-1);
      break;
    default:
      break;
  }
}

// A pad does what the keys do: A or Start stand still and go on, B or Back leave, right or up
// (the D-pad, the left stick, the right shoulder) play faster and left or down slower.
void ReplayWatch::PadPresses() {
  using B = PadButton;
  const auto any = [this](std::initializer_list<B> buttons) {
    return std::any_of(buttons.begin(), buttons.end(), [this](B b) { return pads_.Down(b); });
  };
  if (any({B::B, B::Back})) {
    Leave();
    return;
  }
  if (any({B::A, B::Start})) Pause(!paused_);
  if (any({B::DPadRight, B::DPadUp, B::LeftStickRight, B::LeftStickUp, B::RightShoulder})) Step(1);
  if (any({B::DPadLeft, B::DPadDown, B::LeftStickLeft, B::LeftStickDown, B::LeftShoulder})) Step(-1);
}

// A press at a fraction of the game's screen, found on the watched screen as the window fits it.
void ReplayWatch::Tap(float x, float y) {
  const Screen& outer = game_.screen();
  const Screen& inner = runtime_->screen();
  const float ow = Width(outer), oh = Height(outer), iw = Width(inner), ih = Height(inner);
  const float scale = FitScale(outer, inner);
  const float left = (ow - iw * scale) / 2, top = (oh - ih * scale) / 2;
  const Vec2 p{(x * ow - left) / scale, ih - (y * oh - top) / scale};
  switch (controls_.ButtonAt(p)) {
    case WatchControls::Button::Slower:
      Step(-1);
      break;
    case WatchControls::Button::Faster:
      Step(1);
      break;
    case WatchControls::Button::Leave:
      Leave();
      break;
    default:  // the pause button, or anywhere else
      Pause(!paused_);
  }
}

bool ReplayWatch::Frame(double realSeconds, const std::vector<InputEvent>& events) {
  using Type = InputEvent::Type;
  pads_.BeginFrame();
  for (const InputEvent& e : events) {
    if (over_) break;
    if (e.type == Type::Quit) {
      game_.Quit();
      end_ = WatchEnd::Quit;
      over_ = true;
    } else if (def_.demo && (e.type == Type::KeyDown || e.type == Type::PointerDown || e.type == Type::TouchDown ||
                             e.type == Type::PadButtonDown)) {
      Leave();  // a demo gives way to the player at once
    } else if (e.type == Type::FocusLost) {
      Pause(true);  // the viewer looked away
    } else if (e.type == Type::KeyDown) {
      Press(e.key);
    } else if (e.type == Type::PointerDown || (e.type == Type::TouchDown && e.id == 0)) {
      Tap(e.x, e.y);
    } else {
      pads_.Apply(e);
    }
  }
  if (!over_ && !def_.demo) PadPresses();
  if (over_) return false;
  // The run's clock goes at the speed while recorded frames play and at the wall's after the
  // end; the sound made in this frame is heard at the same pace.
  if (const float heard = RunEnded() ? 1 : speed(); heard != heardSpeed_) {
    audio_->SetPlaybackSpeed(heard, WatchSoundGain(heard));
    heardSpeed_ = heard;
  }
  if (!paused_ && !RunEnded()) {
    budget_ += realSeconds * speed();
    // A frame plays once half its time has come, so a display a little faster or slower than
    // the recording shows every frame once; the rest of its time is owed by the next.
    for (int n = 0; n < kMostFramesAtOnce && !RunEnded() && budget_ >= replay_.frames[next_].seconds / 2; ++n) {
      const ReplayFrame& f = replay_.frames[next_++];
      for (const InputEvent& e : f.events) runtime_->QueueEvent(e);
      runtime_->Frame(f.seconds);
      budget_ -= f.seconds;
    }
    budget_ = std::clamp(budget_, -0.1, 0.1);
  } else if (paused_) {
    audio_->PassHeldTime(realSeconds);
  } else {
    // The end plays on without input: the wreck settles, then the watch ends by itself.
    runtime_->Frame(realSeconds);
    lingered_ += realSeconds;
    if (lingered_ >= kWatchLinger) {
      end_ = WatchEnd::Ended;
      over_ = true;
    }
  }
  controls_.Show(RunClock(), speed(), paused_, RunEnded());
  video_->Present();
  return !over_;
}

}  // namespace host
