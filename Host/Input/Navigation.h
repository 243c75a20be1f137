#pragma once
// Moving through a screen's controls without a pointer. Devices ask for a few actions each frame
// (the keyboard's are built in: arrows, Tab and Shift+Tab, Return, Escape; a pad adds a source of
// its own); the focus moves among the controls marked Focusable on the screen that lies on top,
// and Accept activates the focused control by the same press and release a click sends. The
// focus look shows once the player navigates on a screen and hides again when the mouse moves or a
// finger touches, so a pointer player never sees a stray ring.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Host/Core/Math.h"
#include "Host/Core/Ref.h"
#include "Host/Core/Screen.h"
#include "Host/Core/Subsystem.h"

namespace host {

class FocusGroup;
class FocusRing;
class Focusable;
class Runtime;

/// What a device can ask of the focus.
enum class NavAction { Up, Down, Left, Right, Next, Previous, Accept, Back, Count };

class Navigation : public Subsystem {
 public:
  /// Asks for actions at the start of a frame, after the frame's input is applied.
  using Source = std::function<void(Navigation&, Runtime&)>;

  /// The navigation of a runtime, added when missing.
  static Navigation& Of(Runtime& runtime);
  explicit Navigation(Runtime& runtime);
  ~Navigation() override;

  /// Adds a device's source of actions (the keyboard's is there from the start).
  void AddSource(Source source) { sources_.push_back(std::move(source)); }
  /// Asks for an action in this frame; asked before components update, it moves the focus now.
  void Ask(NavAction a);
  /// Asked in this frame and not taken by the focus (a move, an accept or a back it acted on).
  bool Asked(NavAction a) const { return Stamped(asked_, a) && !Stamped(taken_, a); }
  /// Holds every action while a control reads raw keys itself (a prompt waiting for a new key):
  /// nothing is asked and the focus stays.
  void SetCaptured(bool captured) { captured_ = captured; }
  /// True while a control reads raw keys itself.
  bool captured() const { return captured_; }
  /// True while the focus look shows.
  bool focusShown() const { return shown_; }
  /// The focused control of the screen on top, or null.
  Focusable* focused() const;
  /// Where the focus look was last drawn, in pixels from the bottom-left; empty while hidden.
  PixelRect lookRect() const;

  /// Reads the sources and moves or activates the focus.
  void FrameStart() override;
  /// Places the focus look over the focused control.
  void FrameEnd() override;
  /// A new scene starts with the look hidden: its first move only shows where the focus is, the
  /// same in a run and in its replay, whatever came before.
  void SceneUnloading() override { shown_ = false; }

  /// Called by Focusable and FocusGroup as they are enabled and disabled.
  void Add(Focusable& f);
  void Remove(Focusable& f);
  void Add(FocusGroup& g);
  void Remove(FocusGroup& g);

 private:
  using Stamps = std::array<int64_t, static_cast<size_t>(NavAction::Count)>;
  bool Stamped(const Stamps& s, NavAction a) const { return a < NavAction::Count && s[static_cast<size_t>(a)] == frame_; }
  void Take(NavAction a) { taken_[static_cast<size_t>(a)] = frame_; }
  static void ReadKeys(Navigation& nav, Runtime& rt);
  static void ReadPad(Navigation& nav, Runtime& rt);
  bool PointerUsed();
  FocusGroup* TopGroup() const;
  /// The stop the slot holds, else the screen's first one (or the first in reading order).
  static Focusable* Current(const std::vector<Focusable*>& stops, const Ref<Focusable>& slot);
  /// A stop beside `gone` (under the same parent) that can take its focus, or null.
  static Focusable* Sibling(const std::vector<Focusable*>& stops, const Focusable& gone);
  std::vector<Focusable*> Stops(const FocusGroup* top) const;
  void Act(const std::vector<Focusable*>& stops, FocusGroup* top);
  Focusable* Move(const std::vector<Focusable*>& stops, const Focusable* from, NavAction a) const;

  Runtime& runtime_;
  std::vector<Source> sources_;
  Stamps asked_{}, taken_{};
  int64_t frame_ = 0;
  bool captured_ = false;
  bool shown_ = false;
  Vec2 lastMouse_{};
  std::vector<Ref<Focusable>> focusables_;
  std::vector<Ref<FocusGroup>> groups_;  ///< in the order shown; the last one lies on top
  Ref<Focusable> focus_;                 ///< of the screen on top when last acted on
  std::unique_ptr<FocusRing> ring_;
};

}  // namespace host
