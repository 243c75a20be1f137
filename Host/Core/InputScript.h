#pragma once
// A script of inputs: one event a line, "FRAME EVENT ARGS"; '#' starts a comment.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Host/Core/InputEvent.h"

namespace host {

/// An event and the frame (counted from 0) before whose update it applies.
struct ScriptedEvent {
  int64_t frame = 0;
  InputEvent event;
};

class InputScript {
 public:
  /// The most a script file may hold: a million lines of events, far past any run's.
  static constexpr size_t kMostBytes = size_t{16} << 20;

  /// Parses a script; throws ContentError "FILE:LINE: what is wrong" on the first bad line.
  static InputScript Parse(const std::string& text, const std::string& fileName);
  /// Reads and parses a script file; a missing, unreadable or larger than kMostBytes one, or one
  /// that runs out of memory, is a ContentError too.
  static InputScript Load(const std::string& path);

  /// The events of one frame, in file order, appended to `out`. Frames must be asked in order.
  void EventsOf(int64_t frame, std::vector<InputEvent>& out);
  /// All events, sorted by frame (file order within a frame).
  const std::vector<ScriptedEvent>& events() const { return events_; }

 private:
  std::vector<ScriptedEvent> events_;
  size_t next_ = 0;
};

}  // namespace host
