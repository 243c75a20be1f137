#include "Scripts/Logic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "Host/Animation/Animator.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/Navigation.h"
#include "Host/Video/Camera.h"
#include "Scripts/Achievements.h"
#include "Scripts/Autopilot/Autopilot.h"
#include "Scripts/Autopilot/DemoRun.h"
#include "Scripts/Control.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/SocialPlatforms.h"
#include "Scripts/Tags.h"
#include "Scripts/Utils/Easing.h"
#include "Scripts/World/Level/LevelGeneratorMatrix.h"

namespace {
// The level a mixer group gets while its preference is off; switched on, it gets 0.
constexpr float kMuted = -80.0f;

// Floats in the report read as the designer wrote them (0.7, not 0.69999998).
double Tidy(float v) { return std::round(static_cast<double>(v) * 1e6) / 1e6; }

// The names follow the numeric order of GameState, so a new state needs its name here and a higher
// bound, or the report shows "?".
const char* StateName(Logic::GameState s) {
  static const char* const names[] = {"Intro", "Title", "Menu", "MenuLocked", "Playing", "Lost"};
  const int i = static_cast<int>(s);
  return i >= 0 && i < 6 ? names[i] : "?";
}

// A sine beat shaped to linger near its peaks.
float Shape(float s) {
  // Eases the size of the beat and puts the sign back afterwards, so both halves of the wave have
  // the same shape.
  const float k = Easing::Cubic::Out(std::fabs(s));
  return s < 0 ? -k : k;
}
}  // namespace

// Indexed by Mode and by GetMode, so the order must follow the enum.
const char* const Logic::kTrainNames[3] = {"Double Handcart", "Steam Locomotive", "High-Speed Drifter"};

// Lists just what the scene sets; references such as water or cameraAudio are left out because
// OnSceneLoaded finds them again.
void Logic::Fields(host::FieldVisitor& v) {
  v("menuMusic", menuMusic);
  v("noiseAudio", noiseAudio);
  v("explosionAudio", explosionAudio);
  v("changeAudio", changeAudio);
  v("buttonAudio", buttonAudio);
  v("achievements", achievements);
  v("socials", socials);
  v("music", music);
  v("sounds", sounds);
  v("creditsMusic", creditsMusic);
  v("worldTime", worldTime);
}

Logic* Logic::Find(const host::Runtime& rt) {
  host::GameObject* o = rt.FindWithTag(Tags::logic);
  return o ? o->GetComponent<Logic>() : nullptr;
}

// The runtime's clock, used for short waits. It is not the member time, which is the position on
// the world timeline and can start above zero.
float Logic::Now() const { return static_cast<float>(runtime().time().time()); }

// ---- creation and scene loads --------------------------------------------------------------

void Logic::Awake() {
  host::Runtime& rt = runtime();
  rt.DontDestroyOnLoad(gameObject());
  host::Ref<Logic> self(this);
  sceneListener_ = rt.AddSceneLoadedListener([self](int index) {
    if (self) self->OnSceneLoaded(index);
  });
  clock_.SetState(GameState::Title);
  LoadPrefs();
  CheckSoundPrefs();
  progress_.Unlock(0, 0);
  // A run started from the command line (--train T --world W) gets the menu's choice of train and world.
  if (const int t = rt.launchOption("train"); t >= 0 && t <= 2) {
    clock_.SetMode(static_cast<Mode>(t));
    const int w = std::clamp(rt.launchOption("world", 0), 0, 3);
    clock_.SetSelectedWorld(w);
    clock_.SetWorld(w);
  }
  if (achievements) achievements->Init(this);
  // The first child stays at the origin for good while the controller follows the camera.
  if (host::Transform* child = transform().GetChild(0)) {
    child->SetParent(nullptr);
    child->SetPosition({0, 0, 0});
    rt.DontDestroyOnLoad(child->gameObject());
  }
  rt.AddReportSection([self](nlohmann::json& r) {
    if (!self) return;
    const Logic& l = *self;
    nlohmann::json grid = nlohmann::json::array();
    const PlayerProgress& p = l.progress_;
    for (int t = 0; t < PlayerProgress::kTrains; ++t)
      grid.push_back({p.Unlocked(t, 0), p.Unlocked(t, 1), p.Unlocked(t, 2), p.Unlocked(t, 3)});
    const Preferences& prefs = l.preferences_;
    r["logic"] = {{"state", StateName(l.clock_.state())},
                  {"mode", static_cast<int>(l.clock_.mode())},
                  {"world", l.clock_.world()},
                  {"selectedWorld", l.clock_.selectedWorld()},
                  {"time", Tidy(l.clock_.time())},
                  {"timeFactor", Tidy(l.GetTimeFactor())},
                  {"speedFactor", Tidy(l.GetSpeedFactor())},
                  {"unlocked", grid},
                  {"recordTime", {Tidy(p.Record(0)), Tidy(p.Record(1)), Tidy(p.Record(2))}},
                  {"gameWon", p.GameWon()},
                  {"skipedIntro", l.skipedIntro},
                  {"prefs", {{"music", prefs.On(Preference::Music)}, {"sound", prefs.On(Preference::Sound)},
                             {"gui", prefs.On(Preference::GUI)}, {"record", prefs.On(Preference::Record)}}}};
    if (const std::optional<RunOutcome>& run = l.recorder_.lastRun())
      r["lastRun"] = {{"cause", run->cause}, {"time", Tidy(run->time)}, {"x", Tidy(run->x)}, {"y", Tidy(run->y)}};
    else
      r["lastRun"] = {{"cause", nullptr}};
  });
}

void Logic::OnDestroy() { runtime().RemoveSceneLoadedListener(sceneListener_); }

void Logic::OnSceneLoaded(int index) {
  host::Runtime& rt = runtime();
  clock_.SetDeadTime(0);
  if (index == SceneIndex::title) {
    clock_.SetState(GameState::Title);
    if (demo) {
      demo = false;
      clock_.SetMode(beforeDemo_.mode);
      clock_.SetSelectedWorld(beforeDemo_.selectedWorld);
      clock_.SetWorld(beforeDemo_.world);
      achieved = beforeDemo_.achieved;
      rt.time().SetTimeScale(1);
    }
  }
  if (index == SceneIndex::menu) {
    clock_.SetState(GameState::Menu);
    if (justUnlockedTrain) {
      justUnlockedTrain = false;
      clock_.SetMode(static_cast<Mode>(static_cast<int>(clock_.mode()) + 1));
    }
    // The pads switch shows as usable only once the second train is unlocked.
    guiOnAnim = nullptr;
    if (host::GameObject* gui = rt.Find("gui_on"))
      if (host::Transform* first = gui->transform().GetChild(0)) guiOnAnim = first->gameObject().GetComponent<host::Animator>();
    if (guiOnAnim) guiOnAnim->SetBool("enabled", progress_.Unlocked(1, 0));
    host::GameObject* selector = rt.FindWithTag(Tags::respawn);
    menuBackground = selector ? selector->GetComponent<MenuBackground>() : nullptr;
  }
  if (index == SceneIndex::game) {
    clock_.SetState(GameState::Playing);
    f = nullptr;
    b = nullptr;
    for (host::GameObject* p : rt.FindGameObjectsWithTag(Tags::player)) {
      if (p->name() == "Player") f = p;
      else b = p;
    }
    levelObject = rt.FindWithTag(Tags::level);
    clock_.SetWorld(clock_.selectedWorld());
    clock_.SetTime(worldTime * static_cast<float>(clock_.selectedWorld()));
    clock_.SetLastLoadedTime(Now());
    water = nullptr;
    if (host::GameObject* cam = rt.FindWithTag(Tags::mainCamera)) {
      // The water hangs below the main camera, so it is found among its children, shown or not.
      for (host::Transform* c : cam->transform().children())
        if (c->gameObject().CompareTag(Tags::water) || c->gameObject().name() == "Water") water = &c->gameObject();
    }
    ShowWater(clock_.selectedWorld() == 2);
    if (!preferences_.On(Preference::GUI) && !progress_.Unlocked(1, 0)) preferences_.Set(Preference::GUI, true);
    recorder_.Start(rt, {GetMode(), clock_.selectedWorld(), GetTimeFactor(), GetSpeedFactor()}, preferences_, progress_);
    // The fast music of the last world needs the won game, which a watched replay brings.
    musicFast = progress_.GameWon() && clock_.selectedWorld() == 3 && clock_.mode() == Mode::Hard;
    levelGenerator = levelObject ? levelObject->GetComponent<LevelGeneratorMatrix>() : nullptr;
    if (levelGenerator) levelGenerator->Reset();
    // A replay plays the keys its autopilot pressed; the autopilot drives only runs of its own.
    if (demo) Autopilot::Board(rt).gameObject().AddComponent<DemoRun>();
    else if (rt.launchOption("autopilot") > 0 && !rt.replaying()) Autopilot::Board(rt).keepPlaying = true;
  }
  if (menuMusic) {
    if (index == SceneIndex::title || index == SceneIndex::menu) {
      if (!menuMusic->isPlaying()) menuMusic->Play();
    } else if (menuMusic->isPlaying()) {
      menuMusic->Stop();
    }
  }
  host::GameObject* cam = rt.FindWithTag(Tags::mainCamera);
  cameraAudio = cam ? cam->GetComponent<host::AudioSource>() : nullptr;
  CheckSoundPrefs();
  rt.time().SetTargetFrameRate(60);
  if (noiseAudio) noiseAudio->Stop();
}

void Logic::ShowWater(bool show) {
  if (water) water->SetActive(show);
}

// ---- the frame -----------------------------------------------------------------------------

void Logic::Update() {
  host::Runtime& rt = runtime();
  // Follows only a camera tagged as the main one, as a search by tag would, without visiting every object.
  if (const host::Camera* cam = host::Camera::main(rt); cam && cam->gameObject().CompareTag(Tags::mainCamera))
    transform().SetPosition(cam->transform().position());
  const host::Input& in = rt.input();
  // Escape or a pad's B, unless an overlay took it to close itself.
  const bool back = host::Navigation::Of(rt).Asked(host::NavAction::Back);
  switch (clock_.state()) {
    case GameState::Title:
      if (back) rt.Quit();
      break;
    case GameState::Menu:
      if (justWonTheGame) {
        justWonTheGame = false;
        clock_.SetMode(Mode::Normal);
        rt.LoadScene("credits");
      }
      if (back) LoadScene(rt.activeSceneIndex() - 1);
      break;
    case GameState::Playing:
      PlayingStep();
      break;
    case GameState::Lost:
      if (noiseAudio && noiseAudio->isPlaying()) noiseAudio->Stop();
      if (demo) break;  // the demo's end takes every press
      if (back) LoadScene(rt.activeSceneIndex() - 1);
      else if (in.GetMouseButtonDown()) Restart();
      else if (preferences_.bindings().Pressed(in, PlayerAction::Retry) && Now() - clock_.lostTime() > 0.3f) Restart();
      break;
    default:
      break;
  }
}

void Logic::PlayingStep() {
  clock_.Advance(runtime().time().deltaTime());
  // The recording shows how far the run has come, for whoever watches it.
  if (host::Replay* r = runtime().recording()) r->result.time = clock_.time();
  if (needsFastMusic && cameraAudio && !cameraAudio->isPlaying()) {
    cameraAudio->SetClip(creditsMusic);
    cameraAudio->SetLoop(true);
    cameraAudio->Play();
    musicFast = true;
    needsFastMusic = false;
  }
  if (noiseAudio) {
    const Control::Requests& requests = Control::requests(runtime());
    const bool held = requests.frontState != 0 || requests.backState != 0;
    if (held && !noiseAudio->isPlaying()) noiseAudio->Play();
    else if (!held && noiseAudio->isPlaying()) noiseAudio->Stop();
  }
  if (clock_.LeftWorld()) {
    if (levelGenerator) levelGenerator->GenerateTransition(clock_.world() + 1);
    clock_.SetWorld(clock_.world() + 1);
    ShowWater(clock_.world() > 1);
    if (progress_.GameWon() && clock_.mode() == Mode::Hard && clock_.world() == 3) {
      needsFastMusic = true;
      if (cameraAudio) cameraAudio->SetLoop(false);
    }
    achieved = false;
    return;
  }
  // A demo reaches no world and wins nothing for the player.
  if (demo) return;
  if (clock_.world() >= 1 && !achieved) {
    const float threshold = std::min(worldTime - 10, EasySpeedFactor * 7 / GetSpeedFactor());
    if (std::fmod(clock_.time(), worldTime) > threshold) {
      Achieve(GetMode(), clock_.world());
      clock_.SetSelectedWorld(std::min(clock_.world(), 3));
      // The third world of a train opens the next one.
      if (clock_.world() == 2 && clock_.mode() != Mode::Hard) UnlockTrain(GetMode() + 1);
      achieved = true;
      return;
    }
  }
  if (!won && clock_.world() == 3 && clock_.mode() == Mode::Hard && std::floor(clock_.time() / worldTime) > 3) {
    progress_.SetGameWon(true);
    SavePrefs();
    justWonTheGame = achievements && achievements->Unlock(kWinAchievement);
    if (justWonTheGame) {
      needsFastMusic = true;
      if (cameraAudio) cameraAudio->SetLoop(false);
    }
    if (socials) socials->UnlockAchievement(0, 0, 100);
    won = true;
    ShowWater(false);
  }
}

// Progress reaches the disk the moment it is made, before the banner and the game service hear
// of it: a game killed outright (a phone's system in the background, a power cut) keeps it, and
// the service never holds an achievement the game itself forgot. A save costs a fraction of a
// millisecond (bench_core's BM_StoreFlush).
void Logic::Achieve(int t, int w) {
  progress_.Unlock(t, w);
  SavePrefs();
  if (achievements) achievements->Unlock(AchievementIndex(t, w));
  if (socials) socials->UnlockAchievement(t, w, 100);
}

void Logic::UnlockTrain(int t) {
  if (progress_.Unlocked(t, 0)) return;
  Achieve(t, 0);
  justUnlockedTrain = true;
}

// ---- operations ----------------------------------------------------------------------------

int Logic::GetMode() const { return clock_.train(); }

int Logic::SwitchMode(int m) {
  if (static_cast<unsigned>(m) > 2u) return 0;
  clock_.SetMode(static_cast<Mode>(m));
  return m;
}

std::string Logic::GetModeString() const {
  const int m = static_cast<int>(clock_.mode());
  return m >= 0 && m <= 2 ? kTrainNames[m] : "";
}

float Logic::GetTimeFactor() const { return clock_.TimeFactor(); }

float Logic::GetSpeedFactor() const {
  if (runtime().activeSceneIndex() == SceneIndex::credits) return NormalSpeedFactor;
  return clock_.SpeedFactor();
}

void Logic::StartLevel(int w, int t) {
  if (t == 1 || t == 2) {
    clock_.SetMode(static_cast<Mode>(t));
  } else if (t == 0) {
    clock_.SetMode(Mode::Easy);
    if (w == 0 || !progress_.Unlocked(1, 0)) preferences_.Set(Preference::GUI, true);
  }
  clock_.SetSelectedWorld(w);
  clock_.SetWorld(w);
  LoadScene(runtime().activeSceneIndex() + 1);
}

void Logic::StartDemo(int w, int t) {
  beforeDemo_ = {clock_.mode(), clock_.selectedWorld(), clock_.world(), achieved};
  demo = true;
  clock_.SetMode(static_cast<Mode>(std::clamp(t, 0, 2)));
  clock_.SetSelectedWorld(std::clamp(w, 0, 3));
  clock_.SetWorld(clock_.selectedWorld());
  LoadScene(SceneIndex::game);
}

void Logic::EndDemo() {
  if (demo) LoadScene(SceneIndex::title);
}

void Logic::StartGame() {
  if (Now() - clock_.lastLoadedTime() <= 0.5f) return;
  clock_.SetState(GameState::Playing);
  if (host::AudioSource* own = gameObject().GetComponent<host::AudioSource>(); own && !own->isPlaying()) {
    own->Stop();
    own->Play();
  }
}

// The crash is taken into the clock and the progress first, so that every listener of the run's
// end sees it over; the new best time reaches the disk after the service and the banner heard of it.
void Logic::Lose() {
  if (clock_.state() != GameState::Playing) return;
  clock_.SetState(GameState::Lost);
  clock_.SetLostTime(Now());
  const int t = GetMode();
  const bool best = !demo && progress_.Record(t) < clock_.time();
  if (best) progress_.SetRecord(t, clock_.time());
  runEnded_.Raise({.train = t, .time = clock_.time(), .record = progress_.Record(t), .best = best, .demo = demo});
  if (best) SavePrefs();
  if (explosionAudio && !explosionAudio->isPlaying()) explosionAudio->Play();
  clock_.SetWorld(clock_.selectedWorld());
  clock_.SetDeadTime(Now());
  recorder_.End(runtime(), clock_.time(), f.get(), !demo, best, BoardEntryOf(t));
}

BoardEntry Logic::BoardEntryOf(int train) const {
  return {SocialPlatforms::leaderboards[train], SocialPlatforms::ScoreOf(clock_.time())};
}

void Logic::Restart() {
  if (demo || Now() - clock_.deadTime() < 0.2f) return;
  host::Runtime& rt = runtime();
  if (justWonTheGame || justUnlockedTrain) {
    LoadScene(rt.activeSceneIndex() - 1);
    return;
  }
  if (clock_.state() != GameState::Lost) return;
  LoadScene(rt.activeSceneIndex());
}

// Differs from NotSpippedIntro only in the flag; both go on to the next scene.
void Logic::SkipIntro() {
  skipedIntro = true;
  LoadScene(runtime().activeSceneIndex() + 1);
}

void Logic::NotSpippedIntro() {
  skipedIntro = false;
  LoadScene(runtime().activeSceneIndex() + 1);
}

void Logic::LoadScene(int bID) { runtime().LoadScene(bID); }

void Logic::DebugResetAchievements() {
  progress_.ToggleAll();
  if (achievements) achievements->Init(this);
  SavePrefs();
  LoadScene(runtime().activeSceneIndex() - 1);
}

// The argument is ignored, so pausing and resuming both save.
void Logic::OnApplicationPause(bool) { SavePrefs(); }

void Logic::OnApplicationQuit() {
  if (clock_.state() == GameState::Playing) recorder_.Finish(runtime(), "quit", clock_.time(), f.get(), !demo, false, BoardEntryOf(GetMode()));
  SavePrefs();
}

// ---- preferences and records ---------------------------------------------------------------

void Logic::LoadPrefs() {
  host::PersistentStore& s = runtime().store();
  preferences_.Load(s, runtime().log());
  progress_.Load(s);
  SavePrefs();
}

void Logic::SavePrefs() {
  host::PersistentStore& s = runtime().store();
  preferences_.Save(s);
  progress_.Save(s);
  s.Flush();
}

void Logic::CheckSoundPrefs() {
  if (music) music->SetFloat(host::AudioMixerGroup::kMasterVolume, preferences_.On(Preference::Music) ? 0 : kMuted);
  if (sounds) sounds->SetFloat(host::AudioMixerGroup::kMasterVolume, preferences_.On(Preference::Sound) ? 0 : kMuted);
}

// A switched preference is saved at once, as the player expects of a switch: a game killed
// before it quits or pauses keeps it.
bool Logic::SetPref(Preference which, bool value) {
  switch (which) {
    case Preference::Music:
      preferences_.Set(which, value);
      if (music) music->SetFloat(host::AudioMixerGroup::kMasterVolume, value ? 0 : kMuted);
      SavePrefs();
      return preferences_.On(which);
    case Preference::Sound:
      preferences_.Set(which, value);
      if (sounds) sounds->SetFloat(host::AudioMixerGroup::kMasterVolume, value ? 0 : kMuted);
      SavePrefs();
      return preferences_.On(which);
    case Preference::GUI:
      preferences_.Set(which, progress_.Unlocked(1, 0) ? value : true);
      SavePrefs();
      return preferences_.On(which);
    case Preference::Record:
      return preferences_.On(which);
  }
  return true;
}

// ---- music and sounds ----------------------------------------------------------------------

float Logic::GetMusicGroove(float added) const {
  constexpr float pi = std::numbers::pi_v<float>;
  if (clock_.state() == GameState::Menu) {
    const float pos = menuMusic ? menuMusic->time() : 0;
    // The world selector's slide swings the beat, so the layers bounce as the worlds pass.
    return Shape(std::sin((pos + added) * pi * 30 / 60)) * 0.5f + (menuBackground ? menuBackground->Inertia() : 0.0f);
  }
  if (clock_.state() == GameState::Playing) {
    float tempo = 0;
    switch (clock_.mode()) {
      case Mode::Easy: tempo = 100; break;
      case Mode::Normal: tempo = 120; break;
      case Mode::Hard: tempo = musicFast ? 160 : 140; break;
      default: return Easing::Cubic::Out(1);
    }
    const float pos = cameraAudio ? cameraAudio->time() : 0;
    return Shape(std::sin((pos + added) * pi * tempo / 60));
  }
  return 0;
}

void Logic::PlayChangeRailSound() {
  if (changeAudio && !changeAudio->isPlaying()) changeAudio->Play();
}

void Logic::PlayButtonPressSound() {
  if (buttonAudio && !buttonAudio->isPlaying()) buttonAudio->Play();
}
