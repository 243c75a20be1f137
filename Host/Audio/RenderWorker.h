#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/SongDefinition.h"
#include "Host/Audio/SongRenderer.h"

namespace host {

/// Synthesises requested clips a slice at a time, always going on with the one that has least
/// left to do, so a sound effect asked for while a long song is being made is ready within a few
/// milliseconds. It works on a background thread, or, where there are no threads (a web page
/// served without special headers), on the game's thread, a little every frame, in Pump.
class RenderWorker {
 public:
  /// Starts the thread where there are threads, idle until a clip is queued.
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
  /// The thread's loop: the shortest job a slice at a time until the worker stops.
  void Run();

  std::mutex mutex_;
  std::vector<Job> jobs_;
  std::condition_variable wake_;
  bool stopping_ = false;  // under mutex_
  std::thread thread_;     // not started without threads
};

}  // namespace host
