#include "Scripts/Run/Preferences.h"

#include "Host/Core/PersistentStore.h"

bool Preferences::On(Preference p) const {
  switch (p) {
    case Preference::Music: return musicOn_;
    case Preference::Sound: return soundOn_;
    case Preference::GUI: return guiOn_;
    case Preference::Record: return record_;
  }
  return false;
}

void Preferences::Set(Preference p, bool on) {
  switch (p) {
    case Preference::Music: musicOn_ = on; break;
    case Preference::Sound: soundOn_ = on; break;
    case Preference::GUI: guiOn_ = on; break;
    case Preference::Record: record_ = on; break;
  }
}

void Preferences::Load(const host::PersistentStore& s, host::Log& log) {
  auto flag = [&](const char* key, bool fallback) { return s.HasKey(key) ? s.GetInt(key) > 0 : fallback; };
  musicOn_ = flag("musicOn", true);
  soundOn_ = flag("soundOn", true);
  guiOn_ = flag("guiOn", true);
  record_ = flag("record", false);
  bindings_.Load(s, log);
}

void Preferences::Save(host::PersistentStore& s) const {
  s.SetInt("musicOn", musicOn_ ? 1 : 0);
  s.SetInt("soundOn", soundOn_ ? 1 : 0);
  s.SetInt("guiOn", guiOn_ ? 1 : 0);
  s.SetInt("record", record_ ? 1 : 0);
  bindings_.Save(s);
}
