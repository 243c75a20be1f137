#pragma once
// The game controller: it drives the scene changes, the run's worlds, losing and restarting, the
// music and the demo, over four parts it owns: the run's clock and state (clock()), the player's
// progress (progress()), the preferences with the controls (preferences()) and the run recorder.
// Created once (tag "Logic") and kept across every scene load; everyone else reaches it with Find.

#include <string>

#include "Host/Animation/Animator.h"
#include "Host/Audio/AudioClip.h"
#include "Host/Audio/AudioMixerGroup.h"
#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/Run/PlayerProgress.h"
#include "Scripts/Run/RunClock.h"
#include "Scripts/Run/RunEnded.h"
#include "Scripts/Run/Preferences.h"
#include "Scripts/Run/RunRecorder.h"

class Achievements;
class LevelGeneratorMatrix;
class MenuBackground;
class SocialPlatforms;

class Logic : public host::Component {
  BOGIE_COMPONENT(Logic)
 public:
  using GameState = RunClock::State;
  using Mode = RunClock::Mode;

  static constexpr float EasySpeedFactor = RunClock::EasySpeedFactor;
  static constexpr float NormalSpeedFactor = RunClock::NormalSpeedFactor;
  static constexpr float HardSpeedFactor = RunClock::HardSpeedFactor;
  static constexpr float GAIN_SPEED_FACTOR = RunClock::GAIN_SPEED_FACTOR;

  /// The controller on the object tagged "Logic", or null where a scene runs without one.
  static Logic* Find(const host::Runtime& rt);
  /// The achievement of reaching world w (0-3) with train t (0-2); world 0 of a train is its unlock.
  static constexpr int AchievementIndex(int train, int world) { return PlayerProgress::AchievementIndex(train, world); }
  /// The achievement of winning the game, after every train's worlds.
  static constexpr int kWinAchievement = PlayerProgress::kWinAchievement;

  // ---- set in the scene that creates the controller
  host::Ref<host::AudioSource> menuMusic, noiseAudio, explosionAudio, changeAudio, buttonAudio;
  host::Ref<Achievements> achievements;
  host::Ref<SocialPlatforms> socials;
  host::Asset<host::AudioMixerGroup> music, sounds;
  host::Asset<host::AudioClip> creditsMusic;
  float worldTime = 40;

  // ---- found at run time
  host::Ref<host::GameObject> f, b;        ///< front and back bogie of the game scene
  host::Ref<host::AudioSource> cameraAudio;
  host::Ref<host::GameObject> water;
  host::Ref<host::GameObject> levelObject;  ///< the object tagged "Level"
  host::Ref<LevelGeneratorMatrix> levelGenerator;  ///< the line's generator on the object tagged "Level"
  host::Ref<host::Animator> guiOnAnim;      ///< the menu's pads switch
  host::Ref<MenuBackground> menuBackground;  ///< the menu's world selector (tag "Respawn")

  // ---- state
  bool skipedIntro = true;
  bool comicShown = false;  ///< the intro comic has played in this launch: the title then shows alone
  bool musicFast = false, needsFastMusic = false;
  bool justWonTheGame = false;
  bool justUnlockedTrain = false;
  bool won = false;
  bool achieved = true;

  bool demo = false;  ///< the run is a demo of the idle title: the autopilot drives and nothing of it is kept

  void Fields(host::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// The current state.
  GameState GetState() const { return clock_.state(); }
  /// True from the press on START until the run is left: the train leaving the menu, the run and
  /// its crash.
  bool RunUnderWay() const { return clock_.RunUnderWay(); }
  /// Sets the state, nothing else.
  void SetState(GameState s) { clock_.SetState(s); }
  /// 2 for Hard, 1 for Normal, 0 for anything else.
  int GetMode() const;
  /// Selects train m (0-2) and returns it; anything else returns 0 and changes nothing.
  int SwitchMode(int m);
  /// The selected train's name, or the empty text for an unknown mode.
  std::string GetModeString() const;
  /// Grows from 1.0 at time 0 to 1.2 at three worlds, then by 0.1 every 20 s up to 3.2.
  float GetTimeFactor() const;
  /// The train's factor times the time factor; 1.0 in the credits.
  float GetSpeedFactor() const;
  /// Starts a run in world w with train t: loads the next scene.
  void StartLevel(int w, int t);
  /// Starts a demo of train t from world w; the player's own choices come back with the title.
  void StartDemo(int w, int t);
  /// Ends a demo: back to the title, as the player left it.
  void EndDemo();
  /// Back to Playing, unless the game scene loaded within the last 0.5 s.
  void StartGame();
  /// Ends the run: records the time, tells the run's end to its listeners, plays the crash.
  void Lose();
  /// A run's end, told once per run to the sound, the game service, the achievements and the HUD.
  RunEndSignal& runEnded() { return runEnded_; }
  /// After a loss: a new run, or the menu when a train was unlocked or the game won.
  void Restart();
  /// Game-clock time of the last loss.
  float GetDeadTime() const { return clock_.deadTime(); }
  /// The intro comic was skipped: go on.
  void SkipIntro();
  /// The intro comic was watched to the end: go on.
  void NotSpippedIntro();
  /// Whether the intro comic was skipped.
  bool HasSkippedIntro() const { return skipedIntro; }
  /// Loads the scene of that build index.
  void LoadScene(int bID);
  /// Unlocks everything, or, when all is unlocked, resets all progress.
  void DebugResetAchievements();

  // Preferences and records.
  /// Reads the store into the preferences and progress, then saves (so every key exists).
  void LoadPrefs();
  /// Writes every key and flushes the store.
  void SavePrefs();
  /// Applies the sound preferences to the mixer groups.
  void CheckSoundPrefs();
  /// Changes one preference and saves it; returns the value now in force.
  bool SetPref(Preference which, bool value);
  /// The run's state, train, worlds and time.
  const RunClock& clock() const { return clock_; }
  /// The run's state, train, worlds and time, to change.
  RunClock& clock() { return clock_; }
  /// The run recorder, told how the run ends by whoever ends it, just before Lose().
  RunRecorder& recorder() { return recorder_; }
  /// The player's records, unlocks and win.
  const PlayerProgress& progress() const { return progress_; }
  /// The player's records, unlocks and win, to change (saved with SavePrefs).
  PlayerProgress& progress() { return progress_; }
  /// The player's switches and controls.
  const Preferences& preferences() const { return preferences_; }
  /// The player's switches and controls, to change (saved with SavePrefs).
  Preferences& preferences() { return preferences_; }

  // Music and sounds.
  /// The music's beat, -1 to 1, peaking once per beat; `added` is usually the frame time.
  float GetMusicGroove(float added) const;
  /// Plays the rail-switch sound unless it plays already.
  void PlayChangeRailSound();
  /// Plays the button sound unless it plays already.
  void PlayButtonPressSound();

  /// The train names by mode.
  static const char* const kTrainNames[3];

 private:
  void OnSceneLoaded(int index);
  BoardEntry BoardEntryOf(int train) const;
  void PlayingStep();
  void ShowWater(bool show);
  float Now() const;
  void Achieve(int train, int world);
  void UnlockTrain(int train);

  int sceneListener_ = 0;
  RunClock clock_{worldTime};
  PlayerProgress progress_;
  Preferences preferences_;
  RunRecorder recorder_;
  RunEndSignal runEnded_;
  struct {
    Mode mode = Mode::Easy;
    int selectedWorld = 0, world = 0;
    bool achieved = true;
  } beforeDemo_;  ///< the player's choices, kept while a demo plays
};
