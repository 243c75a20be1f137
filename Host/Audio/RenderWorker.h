#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/SongDefinition.h"
#include "Host/Audio/SongRenderer.h"

namespace host {

/// A background thread that synthesises requested clips a slice at a time, always going on
/// with the one that has least left to do, so a sound effect asked for while a long song is
/// being made is ready within a few milliseconds.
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

 private:
  struct Job {
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<SongRenderer> renderer;
  };
  void Run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::vector<Job> jobs_;
  std::jthread thread_;
};

}  // namespace host
