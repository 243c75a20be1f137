#pragma once
// The menu's controls panel: a press on its button opens a screen that shows, for each thing the
// player does in a run, the keys and pad buttons that do it, and lets him rebind them: a slot
// pressed waits for the new key or button (Escape or B cancels), a clash is shown and a second
// press of the same control swaps the two actions' controls, and "reset to defaults" brings back
// the game's own. On a phone it lists the touches instead. Each change is saved at once.

#include <optional>
#include <string>
#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Ref.h"
#include "Host/Interface/Text.h"
#include "Scripts/Controls/Bindings.h"

class Logic;

class ControlsPanel : public host::Component {
  BOGIE_COMPONENT(ControlsPanel)
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  /// A press on the panel's button opens it.
  void OnPointerDown(const host::PointerEvent&) override { Open(); }

  /// Shows the panel (rebuilt with the bindings in force).
  void Open();
  /// Hides it; a rebinding that waits is cancelled.
  void Close();
  /// True while the panel shows.
  bool open() const { return root_.get() != nullptr; }
  /// Waits for the key (or, with `pad`, the pad button) to put in slot `slot` of `action`.
  void Listen(PlayerAction action, bool pad, int slot);
  /// True while a slot waits for its new control.
  bool listening() const { return listening_.has_value(); }
  /// Back to the game's own controls, saved.
  void ResetToDefaults();
  /// The panel's last word to the player (what was bound, the clash, the cancel).
  const std::string& message() const { return message_; }
  /// The label a slot shows now ("↑", "R stick ↑", "—" for an empty one, "…" while it waits).
  std::string SlotLabel(PlayerAction action, bool pad, int slot) const;

 private:
  struct Waiting {
    PlayerAction action;
    bool pad;
    int slot;
    int64_t since;                      ///< the frame the slot was chosen in: its press is not the new control
    host::Key clashKey = host::Key::Count;  ///< pressed once, clashing: pressed again it swaps
    host::PadButton clashButton = host::PadButton::Count;
  };
  struct SlotText {
    PlayerAction action;
    bool pad;
    int slot;
    host::Ref<host::Text> text;
  };
  void Build();
  void Refresh();
  void Say(const std::string& words);
  void Stop();
  template <class Control>
  void Try(Control c);

  host::Ref<Logic> l_;
  host::Ref<host::GameObject> root_;
  host::Ref<host::Text> messageText_;
  std::vector<SlotText> slots_;
  std::optional<Waiting> listening_;
  bool releaseNextFrame_ = false;
  std::string message_;
};
