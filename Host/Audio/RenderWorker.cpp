#include "Host/Audio/RenderWorker.h"

#include <algorithm>

namespace host {

namespace {
// A quarter of a second of sound, a few milliseconds of work: the longest a newly requested
// clip waits for the worker to turn to it.
[[maybe_unused]] constexpr int64_t kSliceFrames = kAudioSampleRate / 4;
// On the game's thread a slice is shorter, so a frame's budget is kept to within a millisecond.
[[maybe_unused]] constexpr int64_t kPumpSliceFrames = kAudioSampleRate / 40;
}  // namespace

#ifdef BOGIE_AUDIO_RENDER_THREAD
RenderWorker::RenderWorker() : thread_([this](std::stop_token stop) { Run(stop); }) {}

RenderWorker::~RenderWorker() {
  thread_.request_stop();
  wake_.notify_all();
}
#else
RenderWorker::RenderWorker() = default;
RenderWorker::~RenderWorker() = default;
#endif

void RenderWorker::Enqueue(const SongDefinition& song, std::shared_ptr<AudioClip> clip) {
  {
    std::lock_guard lock(mutex_);
    auto renderer = std::make_unique<SongRenderer>(song, *clip);
    jobs_.push_back({std::move(clip), std::move(renderer)});
  }
#ifdef BOGIE_AUDIO_RENDER_THREAD
  wake_.notify_one();
#endif
}

bool RenderWorker::TakeShortest(Job& job) {
  if (jobs_.empty()) return false;
  const auto least = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
    return a.renderer->Remaining() < b.renderer->Remaining();
  });
  job = std::move(*least);
  jobs_.erase(least);
  return true;
}

void RenderWorker::Step(Job job, int64_t frames) {
  // The slice runs without the lock, so the game thread can queue more meanwhile.
  if (job.renderer->Step(frames)) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
}

#ifdef BOGIE_AUDIO_RENDER_THREAD
void RenderWorker::Pump(std::chrono::microseconds) {}

void RenderWorker::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
        return;
      }
      TakeShortest(job);
    }
    Step(std::move(job), kSliceFrames);
  }
}
#else
void RenderWorker::Pump(std::chrono::microseconds budget) {
  const auto end = std::chrono::steady_clock::now() + budget;
  do {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (!TakeShortest(job)) return;
    }
    Step(std::move(job), kPumpSliceFrames);
  } while (std::chrono::steady_clock::now() < end);
}
#endif

}  // namespace host
