#include "Host/Input/SdlGamepads.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "Host/Core/CappedFile.h"
#include "Host/Core/DataFolder.h"
#include "Host/Core/Gamepads.h"
#include "Host/Core/Log.h"
#include "Host/Core/Quoted.h"
#include "Host/Input/PadMappings.h"

namespace host {

SdlGamepads::SdlGamepads(const DataFolder& data, Log& log) {
  // A pad stays live while another window has the focus: unplugging it still pauses the run.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log.Warning(std::string("game pads are off: ") + SDL_GetError());
    return;
  }
  started_ = true;
  if (!data.path().empty()) AddMappings(data, log);
}

void SdlGamepads::AddMappings(const DataFolder& data, Log& log) {
  const std::string file = data.FileOf(DataFolder::kPadMappings);
  const std::string shown = ShownPath(file);
  try {
    const CappedRead read = data.Read(file, kPadMappingsMostBytes);
    if (read.error == ENOENT) return;  // the player has added none
    if (const std::string fault = CappedReadFault(read, kPadMappingsMostBytes, "pad mappings"); !fault.empty()) {
      log.Warning(shown + ": " + fault + "; SDL's own are used");
      return;
    }
    int refused = 0;
    std::string why;
    for (const std::string& line : PadMappingLines(read.bytes, SDL_GetPlatform()))
      if (SDL_GameControllerAddMapping(line.c_str()) < 0 && refused++ == 0) why = SDL_GetError();
    if (refused > 0)
      log.Warning(shown + ": SDL refuses " + std::to_string(refused) + " of these pad mappings (the first: " + why +
                  "); the others are used");
  } catch (const std::bad_alloc&) {
    log.Warning(shown + ": cannot be read (out of memory); SDL's own are used");
  }
}

SdlGamepads::~SdlGamepads() {
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad.controller);
  // SDL counts subsystem starts, so this stop must pair with a start that succeeded. The
  // controllers are closed first, while the subsystem still runs.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlGamepads::FreeNumber() const {
  // kMostPad is itself a usable number. With pads 0 and 2 open the result is 1; with every number
  // taken it is -1.
  for (int n = 0; n <= Gamepads::kMostPad; ++n)
    if (std::none_of(open_.begin(), open_.end(), [n](const auto& p) { return p.second.number == n; })) return n;
  return -1;
}

void SdlGamepads::Add(int deviceIndex, std::vector<InputEvent>& out) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // The added event carries a device index, which can shift as devices come and go, while the
  // later events carry the instance id, so the table is keyed by the latter.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A device reported twice is opened once and keeps its number.
  if (id < 0 || open_.count(id)) return;
  const int number = FreeNumber();
  if (number < 0) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  open_[id] = {c, number};
  InputEvent e{.type = InputEvent::Type::PadAdded};
  e.id = number;
  out.push_back(e);
}

bool SdlGamepads::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Add(e.cdevice.which, out);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = open_.find(e.cdevice.which);
      if (it == open_.end()) return true;
      InputEvent r{.type = T::PadRemoved};
      // The number is read before the entry is erased; erasing it frees the number for the next
      // pad added.
      r.id = it->second.number;
      out.push_back(r);
      SDL_GameControllerClose(it->second.controller);
      open_.erase(it);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto it = open_.find(e.cbutton.which);
      if (it == open_.end() || e.cbutton.button >= kPadPhysicalButtons) return true;
      InputEvent b{.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp};
      b.id = it->second.number;
      b.button = static_cast<PadButton>(e.cbutton.button);
      out.push_back(b);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto it = open_.find(e.caxis.which);
      if (it == open_.end() || e.caxis.axis >= static_cast<int>(PadAxis::Count)) return true;
      InputEvent a{.type = T::PadAxisMoved};
      a.id = it->second.number;
      a.axis = static_cast<PadAxis>(e.caxis.axis);
      // SDL's range is -32768 to 32767, so full negative travel gives about -1.00003 and is
      // clamped to -1.
      a.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      out.push_back(a);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace host
