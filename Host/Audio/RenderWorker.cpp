#include "Host/Audio/RenderWorker.h"

#include <algorithm>

#include "Host/Platform/Platform.h"

namespace host {

namespace {
// A quarter of a second of sound, a few milliseconds of work: the longest a newly requested
// clip waits for the worker to turn to it.
constexpr int64_t kSliceFrames = kAudioSampleRate / 4;
// On the game's thread a slice is shorter, so a frame's budget is kept to within a millisecond.
constexpr int64_t kPumpSliceFrames = kAudioSampleRate / 40;
}  // namespace

RenderWorker::RenderWorker() {
  if (platform::HasThreads()) thread_ = std::thread([this] { Run(); });
}

RenderWorker::~RenderWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RenderWorker::Enqueue(const SongDefinition& song, std::shared_ptr<AudioClip> clip) {
  {
    std::lock_guard lock(mutex_);
    auto renderer = std::make_unique<SongRenderer>(song, *clip);
    jobs_.push_back({std::move(clip), std::move(renderer)});
  }
  wake_.notify_one();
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

void RenderWorker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      TakeShortest(job);
    }
    Step(std::move(job), kSliceFrames);
  }
}

void RenderWorker::Pump(std::chrono::microseconds budget) {
  if (thread_.joinable()) return;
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

}  // namespace host
