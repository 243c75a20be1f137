#pragma once
// The player's controls: for each thing the player does in a run, the keys and pad buttons that
// do it. The player may rebind them; they are kept in the store beside the progress, and a run's
// replay carries those that differ from the defaults.

#include <array>
#include <map>
#include <string>

#include "Host/Core/InputEvent.h"

namespace host {
class Input;
class Log;
class PersistentStore;
}  // namespace host

/// What the player does in a run.
enum class PlayerAction { FrontUp, FrontDown, BackUp, BackDown, Pause, Retry, Back, Count };
inline constexpr int kPlayerActions = static_cast<int>(PlayerAction::Count);

/// Which kind of control names an action to the player.
enum class ControlDevice { Keys, Pad, Touch };

class Bindings {
 public:
  static constexpr int kKeySlots = 2;  ///< keys an action may have
  static constexpr int kPadSlots = 3;  ///< pad buttons an action may have

  /// The controls of one action; an empty slot holds Key::Count or PadButton::Count.
  struct Slots {
    std::array<host::Key, kKeySlots> keys;
    std::array<host::PadButton, kPadSlots> buttons;
    bool operator==(const Slots&) const = default;
  };

  /// What became of a rebinding.
  struct Outcome {
    enum Kind {
      Bound,     ///< the control now does the action
      Clash,     ///< refused: `other` uses the control at the same moments (in its slot `otherSlot`)
      Swapped,   ///< bound, and `other` took over the control the slot had
      Reserved,  ///< refused: the control is kept for leaving, cancelling or the window
      Fixed,     ///< refused: this action keeps its controls
    } kind = Bound;
    PlayerAction other = PlayerAction::Count;
    int otherSlot = -1;
  };

  /// The game's own controls.
  Bindings();

  /// The controls of an action.
  const Slots& Of(PlayerAction a) const { return slots_[Index(a)]; }
  /// True when the player may rebind the action (leaving stays on Escape and B).
  static bool Rebindable(PlayerAction a) { return a != PlayerAction::Back; }
  /// True when a key may be bound at all (Escape cancels a rebinding, F11 is the window's).
  static bool Bindable(host::Key k);
  /// True when a pad button may be bound at all (B cancels a rebinding, Guide is the system's).
  static bool Bindable(host::PadButton b);

  /// Some control of the action is held now.
  bool Held(const host::Input& in, PlayerAction a) const;
  /// Some control of the action was pressed this frame.
  bool Pressed(const host::Input& in, PlayerAction a) const;

  /// Puts `k` in key slot `slot` of `a`. A key another action uses at the same moments is refused
  /// with Clash, unless `swap` is set: then that action takes the key the slot had.
  Outcome BindKey(PlayerAction a, int slot, host::Key k, bool swap = false);
  /// The same for a pad button.
  Outcome BindButton(PlayerAction a, int slot, host::PadButton b, bool swap = false);
  /// Back to the game's own controls.
  void Reset() { *this = Bindings(); }
  /// True when nothing differs from the game's own controls.
  bool IsDefault() const { return *this == Bindings(); }
  bool operator==(const Bindings&) const = default;

  /// Reads the store's bindings; an action without them keeps its defaults, one that cannot be
  /// read too, with one warning naming the key. A device whose bindings break the menu's rules
  /// (see BrokenRule) goes back to the defaults on every action, with one warning saying why.
  void Load(const host::PersistentStore& store, host::Log& log);
  /// The first rule of the menu these bindings break, as the player reads it ("Q does both Front
  /// bogie up and Back bogie down": a control on two actions that can happen at once, or an
  /// action without a key or a pad button); empty when they keep every rule.
  std::string BrokenRule() const;
  /// Writes every action's bindings into the store (not flushed).
  void Save(host::PersistentStore& store) const;
  /// The bindings that differ from the defaults as named numbers, the form a replay keeps.
  std::map<std::string, int> Choices() const;
  /// Takes the bindings of a replay's choices; actions they do not name get their defaults.
  /// Returns what the menu could not have made of them (a choice that names no control that can
  /// be bound, or the rule they break), empty when nothing.
  std::string FromChoices(const std::map<std::string, int>& choices);
  /// True when `name` is the name of an action's keys or pad buttons among a replay's choices.
  static bool NamesChoice(const std::string& name);

  /// The action as the player reads it ("Front bogie up").
  static const char* Label(PlayerAction a);
  /// The action's keys or pad buttons as the player reads them ("↑ or I"); empty for touch.
  std::string ControlsLabel(PlayerAction a, ControlDevice d) const;
  /// The first control of the action on that device ("Space", "A"); empty when it has none.
  std::string FirstLabel(PlayerAction a, ControlDevice d) const;

 private:
  static size_t Index(PlayerAction a) { return static_cast<size_t>(a); }
  template <class Control, size_t N>
  std::string BrokenRule(std::array<Control, N> Slots::*field, const char* what) const;
  template <class Control, size_t N>
  Outcome Bind(PlayerAction a, int slot, Control c, bool swap, std::array<Control, N> Slots::*field);
  std::array<Slots, kPlayerActions> slots_;
};
