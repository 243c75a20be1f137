#include "Host/Audio/RenderWorker.h"

#include <algorithm>

namespace host {

namespace {
// A quarter of a second of sound, a few milliseconds of work: the longest a newly requested
// clip waits for the worker to turn to it.
constexpr int64_t kSliceFrames = kAudioSampleRate / 4;
}  // namespace

RenderWorker::RenderWorker() : thread_([this](std::stop_token stop) { Run(stop); }) {}

RenderWorker::~RenderWorker() {
  thread_.request_stop();
  wake_.notify_all();
}

void RenderWorker::Enqueue(const SongDefinition& song, std::shared_ptr<AudioClip> clip) {
  {
    std::lock_guard lock(mutex_);
    auto renderer = std::make_unique<SongRenderer>(song, *clip);
    jobs_.push_back({std::move(clip), std::move(renderer)});
  }
  wake_.notify_one();
}

void RenderWorker::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
        return;
      }
      const auto least = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
        return a.renderer->Remaining() < b.renderer->Remaining();
      });
      job = std::move(*least);
      jobs_.erase(least);
    }
    // The slice runs without the lock, so the game thread can queue more meanwhile.
    if (job.renderer->Step(kSliceFrames)) {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
  }
}

}  // namespace host
