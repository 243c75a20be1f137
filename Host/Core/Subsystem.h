#pragma once
// A part of the runtime with its own place in the frame (physics, drawing, audio, ...).

namespace host {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// After the frame's input is applied, before any component runs.
  virtual void FrameStart() {}
  /// After FixedUpdate of all components in one fixed step: the physics step and its contacts.
  virtual void FixedStep() {}
  /// After LateUpdate: drawing, audio hand-off.
  virtual void FrameEnd() {}
  /// Before the objects of the old scene are destroyed by a scene load.
  virtual void SceneUnloading() {}
  /// The clock was put back to a recorded reading (a replayed run starts) without the time
  /// between having passed.
  virtual void ClockRestored() {}
};

}  // namespace host
