#pragma once
// A game started while another one holds the data folder plays without saving (see
// DataFolderLock); a player who launched it twice by mistake would lose all he does in it without
// knowing. So the window's game says so, over the first screen he can act on: the title, once the
// intro comic is not playing over it, or the menu. The notice stays until a tap, a click, a key or
// a pad button, and that press reaches nothing beneath it. A game that saves never shows it.

#include <cstdint>

#include "Host/Core/Ref.h"
#include "Host/Core/Subsystem.h"

namespace host {
class GameObject;
class RectTransform;
class Runtime;
}  // namespace host

class UnsavedPlayNotice : public host::Subsystem {
 public:
  /// The notice of `runtime`'s game, waiting for its first title or menu.
  explicit UnsavedPlayNotice(host::Runtime& runtime);
  ~UnsavedPlayNotice() override;
  UnsavedPlayNotice(const UnsavedPlayNotice&) = delete;
  UnsavedPlayNotice& operator=(const UnsavedPlayNotice&) = delete;

  /// While the notice shows: closes it on a fresh press and keeps the frame's input from the game.
  void FrameStart() override;
  /// True while the notice shows.
  bool open() const { return static_cast<bool>(root_); }
  /// True once the player answered it: it does not come back.
  bool dismissed() const { return dismissed_; }

 private:
  void SceneLoaded(int buildIndex);
  void Build();
  /// Closes the notice for good, unless the player could not have read it yet.
  void Answer();
  void FitToSafeArea();
  bool Pressed() const;

  host::Runtime& runtime_;
  int listener_ = 0;
  host::Ref<host::GameObject> root_;
  host::Ref<host::RectTransform> safeArea_;
  int64_t firstShownFrame_ = 0;
  int64_t answeredFrame_ = -1;
  bool dismissed_ = false;
};
