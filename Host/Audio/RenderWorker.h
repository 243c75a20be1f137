#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/SongDefinition.h"
#include "Host/Audio/SongRenderer.h"

// A web page served without special headers gets no threads: there the clips are made on the
// game's thread, a little every frame (see Pump).
#ifndef __EMSCRIPTEN__
#define BOGIE_AUDIO_RENDER_THREAD 1
#include <condition_variable>
#include <thread>
#endif

namespace host {

/// Synthesises requested clips a slice at a time, always going on with the one that has least
/// left to do, so a sound effect asked for while a long song is being made is ready within a few
/// milliseconds. It works on a background thread, or, where there are no threads, in Pump.
class RenderWorker {
 public:
  /// Starts the thread, idle until a clip is queued.
  RenderWorker();
  /// Stops the thread; a clip in the middle of rendering stays partly ready.
  ~RenderWorker();
  RenderWorker(const RenderWorker&) = delete;
  RenderWorker& operator=(const RenderWorker&) = delete;

  /// Queues `song` to be rendered into `clip`; the song must outlive the worker.
  void Enqueue(const SongDefinition& song, std::shared_ptr<AudioClip> clip);
  /// Without a thread: renders slices on the calling thread for about `budget`, or until every
  /// queued clip is made. With a thread it does nothing, the thread keeps ahead on its own.
  void Pump(std::chrono::microseconds budget);

 private:
  struct Job {
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<SongRenderer> renderer;
  };
  /// Takes the job with least left to do out of the queue (the lock held); false when none.
  bool TakeShortest(Job& job);
  /// Renders one slice of `frames` of `job` and queues it again when it is not finished.
  void Step(Job job, int64_t frames);

  std::mutex mutex_;
  std::vector<Job> jobs_;
#ifdef BOGIE_AUDIO_RENDER_THREAD
  void Run(std::stop_token stop);
  std::condition_variable_any wake_;
  std::jthread thread_;
#endif
};

}  // namespace host
