#include "Scripts/Controls/Bindings.h"

#include <algorithm>

#include "Host/Core/Input.h"
#include "Host/Core/Log.h"
#include "Host/Core/PersistentStore.h"

namespace {
using host::Key;
using host::PadButton;
using A = PlayerAction;

// Count lies outside the range Bindable accepts, so it can mark an empty slot.
constexpr Key kNoKey = Key::Count;
constexpr PadButton kNoButton = PadButton::Count;

// When an action can happen: two actions clash only when they share a moment.
constexpr int kRunning = 1, kCrashed = 2;

struct ActionFacts {
  const char* id;     ///< in the store and in replays
  const char* label;  ///< for the player
  // A bit set of kRunning and kCrashed.
  int moments;
  Bindings::Slots defaults;
};

// Rows must follow the order of PlayerAction, because its number is the index; the assert below
// checks only how many there are.
const ActionFacts kActions[] = {
    {"FrontUp", "Front bogie up", kRunning,
     {{Key::Up, Key::I}, {PadButton::RightStickUp, PadButton::Y, PadButton::RightShoulder}}},
    {"FrontDown", "Front bogie down", kRunning,
     {{Key::Down, Key::K}, {PadButton::RightStickDown, PadButton::A, PadButton::RightTrigger}}},
    {"BackUp", "Back bogie up", kRunning,
     {{Key::W, Key::E}, {PadButton::LeftStickUp, PadButton::DPadUp, PadButton::LeftShoulder}}},
    {"BackDown", "Back bogie down", kRunning,
     {{Key::S, Key::D}, {PadButton::LeftStickDown, PadButton::DPadDown, PadButton::LeftTrigger}}},
    {"Pause", "Pause and resume", kRunning, {{Key::Space, kNoKey}, {PadButton::Start, kNoButton, kNoButton}}},
    {"Retry", "Retry after a crash", kCrashed, {{Key::Space, kNoKey}, {PadButton::A, kNoButton, kNoButton}}},
    {"Back", "Leave to the menu", kRunning | kCrashed, {{Key::Escape, kNoKey}, {PadButton::B, kNoButton, kNoButton}}},
};
static_assert(sizeof kActions / sizeof *kActions == kPlayerActions);

const ActionFacts& Facts(PlayerAction a) { return kActions[static_cast<size_t>(a)]; }

// Two actions that can happen at the same moment cannot share a control: one press would do both.
bool Clash(PlayerAction a, PlayerAction b) { return a != b && (Facts(a).moments & Facts(b).moments) != 0; }

const char* ControlLabel(Key k) { return host::KeyLabel(k); }
const char* ControlLabel(PadButton b) { return host::PadButtonLabel(b); }

// A store or replay value holds one control a byte, lowest slot first, each as its number + 1
// (0: an empty slot).
template <class Control, size_t N>
int Pack(const std::array<Control, N>& slots) {
  // Controls numbered 4 and 9 give 5 + 10 * 256 = 2565; an empty second slot leaves 5.
  int v = 0;
  for (size_t i = 0; i < N; ++i)
    if (slots[i] != Control::Count) v |= (static_cast<int>(slots[i]) + 1) << (8 * i);
  return v;
}

template <class Control, size_t N>
bool Unpack(int v, std::array<Control, N>& out) {
  // Bits above the N bytes belong to no slot: with two keys, 65536 and up is refused.
  if (v < 0 || (static_cast<long long>(v) >> (8 * N)) != 0) return false;
  // Decoded into a local array first, so a refused value leaves `out` as it was.
  std::array<Control, N> slots;
  for (size_t i = 0; i < N; ++i) {
    const int code = (v >> (8 * i)) & 0xff;
    slots[i] = code == 0 ? Control::Count : static_cast<Control>(code - 1);
    if (code != 0 && (code - 1 >= static_cast<int>(Control::Count) || !Bindings::Bindable(slots[i]))) return false;
  }
  out = slots;
  return true;
}

std::string KeysName(PlayerAction a) { return std::string("keys") + Facts(a).id; }
std::string PadName(PlayerAction a) { return std::string("pad") + Facts(a).id; }
}  // namespace

Bindings::Bindings() {
  for (int i = 0; i < kPlayerActions; ++i) slots_[static_cast<size_t>(i)] = kActions[i].defaults;
}

// Escape here and B below are the defaults of Back; refusing them keeps Bind and Unpack from
// giving them to another action.
bool Bindings::Bindable(Key k) { return k < Key::Count && k != Key::Escape && k != Key::F11; }
bool Bindings::Bindable(PadButton b) { return b < PadButton::Count && b != PadButton::B && b != PadButton::Guide; }

bool Bindings::Held(const host::Input& in, PlayerAction a) const {
  const Slots& s = Of(a);
  // One filled slot is enough. Empty ones are skipped, since Count is no real key to ask the input
  // about.
  for (const Key k : s.keys)
    if (k != kNoKey && in.GetKey(k)) return true;
  for (const PadButton b : s.buttons)
    if (b != kNoButton && in.GetPadButton(b)) return true;
  return false;
}

bool Bindings::Pressed(const host::Input& in, PlayerAction a) const {
  const Slots& s = Of(a);
  for (const Key k : s.keys)
    if (k != kNoKey && in.GetKeyDown(k)) return true;
  for (const PadButton b : s.buttons)
    if (b != kNoButton && in.GetPadButtonDown(b)) return true;
  return false;
}

template <class Control, size_t N>
Bindings::Outcome Bindings::Bind(PlayerAction a, int slot, Control c, bool swap, std::array<Control, N> Slots::*field) {
  if (a >= PlayerAction::Count || !Rebindable(a) || slot < 0 || slot >= static_cast<int>(N)) return {Outcome::Fixed};
  if (!Bindable(c)) return {Outcome::Reserved};
  std::array<Control, N>& mine = slots_[Index(a)].*field;
  const Control old = mine[static_cast<size_t>(slot)];
  // Already one of this action's: the two slots change places.
  for (Control& other : mine)
    if (other == c) {
      other = old;
      mine[static_cast<size_t>(slot)] = c;
      return {Outcome::Bound};
    }
  for (int b = 0; b < kPlayerActions; ++b) {
    const auto otherAction = static_cast<PlayerAction>(b);
    if (!Clash(a, otherAction)) continue;
    std::array<Control, N>& theirs = slots_[static_cast<size_t>(b)].*field;
    for (size_t j = 0; j < N; ++j) {
      if (theirs[j] != c) continue;
      const Outcome clash{swap ? Outcome::Swapped : Outcome::Clash, otherAction, static_cast<int>(j)};
      if (!swap || !Rebindable(otherAction)) return {Outcome::Clash, otherAction, static_cast<int>(j)};
      theirs[j] = old;
      mine[static_cast<size_t>(slot)] = c;
      return clash;
    }
  }
  mine[static_cast<size_t>(slot)] = c;
  return {Outcome::Bound};
}

Bindings::Outcome Bindings::BindKey(PlayerAction a, int slot, Key k, bool swap) {
  return Bind(a, slot, k, swap, &Slots::keys);
}

Bindings::Outcome Bindings::BindButton(PlayerAction a, int slot, PadButton b, bool swap) {
  return Bind(a, slot, b, swap, &Slots::buttons);
}

template <class Control, size_t N>
std::string Bindings::BrokenRule(std::array<Control, N> Slots::*field, const char* what) const {
  for (int i = 0; i < kPlayerActions; ++i) {
    const auto a = static_cast<PlayerAction>(i);
    const std::array<Control, N>& mine = Of(a).*field;
    if (std::all_of(mine.begin(), mine.end(), [](Control c) { return c == Control::Count; }))
      return std::string(Facts(a).label) + " has no " + what;
    for (int j = i + 1; j < kPlayerActions; ++j) {
      const auto b = static_cast<PlayerAction>(j);
      if (!Clash(a, b)) continue;
      const std::array<Control, N>& theirs = Of(b).*field;
      for (const Control c : mine)
        if (c != Control::Count && std::find(theirs.begin(), theirs.end(), c) != theirs.end())
          return std::string(ControlLabel(c)) + " does both " + Facts(a).label + " and " + Facts(b).label;
    }
  }
  return {};
}

std::string Bindings::BrokenRule() const {
  const std::string keys = BrokenRule(&Slots::keys, "key");
  return keys.empty() ? BrokenRule(&Slots::buttons, "pad button") : keys;
}

void Bindings::Load(const host::PersistentStore& store, host::Log& log) {
  for (int i = 0; i < kPlayerActions; ++i) {
    const auto a = static_cast<PlayerAction>(i);
    if (!Rebindable(a)) continue;
    Slots& s = slots_[static_cast<size_t>(i)];
    auto read = [&](const std::string& key, auto& slots, const char* what) {
      if (!store.HasKey(key)) return;
      if (!Unpack(store.GetInt(key, -1), slots))
        log.Warning("the store's " + key + " names no " + what + " that can be bound; " + Facts(a).label +
                    " keeps its own");
    };
    read(KeysName(a), s.keys, "keys");
    read(PadName(a), s.buttons, "pad buttons");
  }
  // The menu never makes a set that breaks its rules, so such a set was damaged or made by hand:
  // that device's controls are all the game's own again, since keeping some could clash anew.
  auto check = [&](auto field, const char* what, const char* device) {
    const std::string broken = BrokenRule(field, what);
    if (broken.empty()) return;
    for (int i = 0; i < kPlayerActions; ++i) slots_[static_cast<size_t>(i)].*field = kActions[i].defaults.*field;
    log.Warning("the store's " + std::string(device) + " break the rules of the controls (" + broken +
                "); every action has the game's own " + device + " again");
  };
  check(&Slots::keys, "key", "keys");
  check(&Slots::buttons, "pad button", "pad buttons");
}

void Bindings::Save(host::PersistentStore& store) const {
  for (int i = 0; i < kPlayerActions; ++i) {
    const auto a = static_cast<PlayerAction>(i);
    if (!Rebindable(a)) continue;
    // Written even when equal to the defaults, unlike in Choices.
    store.SetInt(KeysName(a), Pack(Of(a).keys));
    store.SetInt(PadName(a), Pack(Of(a).buttons));
  }
}

// An action at its defaults adds no entry, so an untouched set gives an empty map.
std::map<std::string, int> Bindings::Choices() const {
  std::map<std::string, int> out;
  for (int i = 0; i < kPlayerActions; ++i) {
    const auto a = static_cast<PlayerAction>(i);
    if (Of(a).keys != Facts(a).defaults.keys) out[KeysName(a)] = Pack(Of(a).keys);
    if (Of(a).buttons != Facts(a).defaults.buttons) out[PadName(a)] = Pack(Of(a).buttons);
  }
  return out;
}

std::string Bindings::FromChoices(const std::map<std::string, int>& choices) {
  Reset();
  std::string unbindable;
  auto take = [&](const std::string& name, auto& slots) {
    const auto it = choices.find(name);
    if (it != choices.end() && !Unpack(it->second, slots) && unbindable.empty())
      unbindable = "the choice " + name + " names no control that can be bound";
  };
  for (int i = 0; i < kPlayerActions; ++i) {
    const auto a = static_cast<PlayerAction>(i);
    Slots& s = slots_[static_cast<size_t>(i)];
    take(KeysName(a), s.keys);
    take(PadName(a), s.buttons);
  }
  return unbindable.empty() ? BrokenRule() : unbindable;
}

bool Bindings::NamesChoice(const std::string& name) {
  for (int i = 0; i < kPlayerActions; ++i) {
    const auto a = static_cast<PlayerAction>(i);
    if (Rebindable(a) && (name == KeysName(a) || name == PadName(a))) return true;
  }
  return false;
}

// The range check keeps Count from reading past the table.
const char* Bindings::Label(PlayerAction a) { return a < PlayerAction::Count ? Facts(a).label : ""; }

// Labels P and Q give "P or Q". Empty slots leave no stray separator, and a device other than Keys
// or Pad gives an empty string.
std::string Bindings::ControlsLabel(PlayerAction a, ControlDevice d) const {
  std::string out;
  auto add = [&out](const char* label) { out += (out.empty() ? "" : " or ") + std::string(label); };
  if (d == ControlDevice::Keys)
    for (const Key k : Of(a).keys)
      if (k != kNoKey) add(host::KeyLabel(k));
  if (d == ControlDevice::Pad)
    for (const PadButton b : Of(a).buttons)
      if (b != kNoButton) add(host::PadButtonLabel(b));
  return out;
}

// Takes the lowest filled slot, so the order of slots decides which control is named; with none
// filled the result is empty.
std::string Bindings::FirstLabel(PlayerAction a, ControlDevice d) const {
  if (d == ControlDevice::Keys)
    for (const Key k : Of(a).keys)
      if (k != kNoKey) return host::KeyLabel(k);
  if (d == ControlDevice::Pad)
    for (const PadButton b : Of(a).buttons)
      if (b != kNoButton) return host::PadButtonLabel(b);
  return {};
}
