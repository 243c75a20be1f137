#pragma once
// The runtime: owns the scene objects, runs the frame, loads scenes and templates, and gives
// components the clock, the random source, the store, input and the log.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Host/Core/Assets.h"
#include "Host/Core/ComponentType.h"
#include "Host/Core/DataFolder.h"
#include "Host/Core/DormantTree.h"
#include "Host/Core/FrameGuest.h"
#include "Host/Core/GameObject.h"
#include "Host/Core/Input.h"
#include "Host/Core/Log.h"
#include "Host/Core/PersistentStore.h"
#include "Host/Core/Random.h"
#include "Host/Core/Replay.h"
#include "Host/Core/Screen.h"
#include "Host/Core/Subsystem.h"
#include "Host/Core/Template.h"
#include "Host/Core/Time.h"

namespace host {

/// How a runtime is set up.
struct RuntimeDef {
  std::string contentDir = BOGIE_CONTENT_DIR;  ///< where Scenes/ and Templates/ are
  std::string dataDir;                         ///< where the player's data is kept; empty: memory only
  uint64_t seed = 1;                           ///< the random source's seed
  Screen screen;                               ///< screen and platform facts
  std::map<std::string, int> launch;           ///< start-up choices of the command line ("train", ...)
  bool openUrls = false;                       ///< hand links to the system browser (a windowed game)
  int recordScene = -1;                        ///< every load of this scene records a run (see RecordScene)
};

class Runtime {
 public:
  explicit Runtime(const RuntimeDef& def = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- services
  /// The frame clock.
  Time& time() { return time_; }
  /// The one random source.
  Random& random() { return random_; }
  /// The debug log.
  Log& log() { return log_; }
  /// The persistent key-value store.
  PersistentStore& store() { return *store_; }
  /// The folder of the player's data: every file kept there is read and written through it.
  DataFolder& dataFolder() { return dataFolder_; }
  /// The folder of the player's data, to read.
  const DataFolder& dataFolder() const { return dataFolder_; }
  /// Input of the current frame.
  const Input& input() const { return input_; }
  /// Screen and platform facts.
  Screen& screen() { return screen_; }
  /// Screen and platform facts, to read.
  const Screen& screen() const { return screen_; }
  /// The content folder.
  const std::string& contentDir() const { return contentDir_; }
  /// The start-up choices of the command line (or of the replay played).
  const std::map<std::string, int>& launchOptions() const { return launch_; }
  /// A start-up choice of the command line, or `fallback` when not given.
  int launchOption(const std::string& name, int fallback = -1) const {
    const auto it = launch_.find(name);
    return it == launch_.end() ? fallback : it->second;
  }

  /// Adds a subsystem; the runtime owns it and calls it in the frame order (also when it is
  /// added from inside another subsystem's call).
  template <class T>
  T& AddSubsystem(std::unique_ptr<T> s) {
    T& ref = *s;
    subsystems_.push_back(std::move(s));
    return ref;
  }
  /// The subsystem of class T, or null.
  template <class T>
  T* GetSubsystem() const {
    for (const auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  /// The subsystem holding the per-runtime state of kind number `kind` (see PerRuntime.h), or
  /// null: found at once, since the game asks for some several times a frame.
  Subsystem* StateHolder(size_t kind) const { return kind < stateHolders_.size() ? stateHolders_[kind] : nullptr; }
  /// Adds `holder` as a subsystem, the holder of the per-runtime state of kind number `kind`.
  Subsystem& AddStateHolder(size_t kind, std::unique_ptr<Subsystem> holder);
  /// The finders through which this runtime's content names its assets (see Assets.h); those of
  /// its content folder are installed at the first call.
  AssetFinders& assetFinders();

  // ---- objects
  /// A new empty object in the active scene.
  GameObject& CreateObject(const std::string& name, Transform* parent = nullptr);
  /// A copy of `original` (a template or a scene object) as a child of `parent`, keeping the
  /// original's local placement; named "NAME(Clone)". Its components wake at once.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// A copy placed at a world position and rotation.
  GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent = nullptr);
  /// Destroys the object and everything below it at the end of the frame.
  void Destroy(GameObject& o);
  /// Removes one component at the end of the frame.
  void Destroy(Component& c);
  /// Keeps the root of `o` alive across scene loads.
  void DontDestroyOnLoad(GameObject& o);

  /// The first active object of that name ("A/B" searches below a root named A), or null.
  GameObject* Find(const std::string& name) const;
  /// The first active object with that tag, or null.
  GameObject* FindWithTag(const std::string& tag) const;
  /// Every active object with that tag.
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  /// The first component of class T on an active object, or null.
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_)
      if (o->activeInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Every object in the scenes (active or not), in no particular order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Number of objects in the scenes.
  size_t objectCount() const { return objects_.size(); }
  /// Moves on whenever an object gains or loses a component or changes its parent: what a
  /// component looked up on its object and those above it holds while this stays the same.
  uint64_t structureVersion() const { return structureVersion_; }
  /// Says that components or parents changed (objects, transforms and the destroy calls say it).
  void StructureChanged() { ++structureVersion_; }
  /// Root objects, in no particular order.
  std::vector<GameObject*> Roots() const;

  // ---- templates and scenes
  /// The template of that name (Content/Templates/NAME.json), loaded on first use. Throws
  /// ContentError when missing or malformed.
  GameObject& LoadTemplate(const std::string& name);
  /// The template of that name, or null with the reason in the log.
  GameObject* TryLoadTemplate(const std::string& name);
  /// Writes the object description of the template `name` (the part after the prefix it was
  /// installed for) and names the file it came from; throws ContentError for a broken one.
  using TemplateDescriber = std::function<nlohmann::json(Runtime&, const std::string& name, std::string& file)>;
  /// From now on, in every runtime, templates named `prefix` + NAME are described by `describer`
  /// instead of Content/Templates/PREFIX/NAME.json: content written in a form of its own (the rail
  /// presets) is placed in scenes as templates like any other. Installing a prefix again replaces it.
  static void InstallTemplateDescriber(const std::string& prefix, TemplateDescriber describer);
  /// Names of the scenes by build index.
  const std::vector<std::string>& sceneNames() const { return sceneNames_; }
  /// The scene list's file (Content/Scenes/scenes.json).
  std::string ScenesFile() const;
  /// The scene list's "collisions" section as written (null when it has none), for the physics world.
  const nlohmann::json& collisions() const { return collisions_; }
  /// Loads the scene of that build index at the end of the frame; out of range is ignored.
  void LoadScene(int buildIndex);
  /// Loads the scene of that name at the end of the frame; unknown names are ignored.
  void LoadScene(const std::string& name);
  /// Build index of the active scene (-1 before the first load).
  int activeSceneIndex() const { return activeScene_; }
  /// Loads a scene now, outside the frame (start-up and tests). Throws ContentError.
  void LoadSceneNow(int buildIndex);
  /// Builds objects from an in-memory scene description, now; for tests and tools.
  void LoadSceneFromJson(const nlohmann::json& scene, const std::string& fileName, int buildIndex = -1);
  /// Calls `fn(buildIndex)` after each scene's objects exist and woke, before their Start.
  int AddSceneLoadedListener(std::function<void(int)> fn);
  /// Removes a listener.
  void RemoveSceneLoadedListener(int id);
  /// Name to layer number, from the scene list; -1 when unknown.
  int LayerFromName(const std::string& name) const;

  // ---- the frame
  /// Hides this frame's input from the game (an overlay of the platform has it); keys and
  /// buttons count as released.
  void SuppressInput() { input_.Suppress(); }
  /// Queues an input or window event for the start of the next frame.
  void QueueEvent(const InputEvent& e) { events_.push_back(e); }
  /// Runs one frame of `realSeconds`.
  void Frame(double realSeconds);
  /// Opens a web link in the system browser (http or https only); a run without a browser
  /// (headless, tests) only lists it in the report. Returns true when the link was accepted.
  bool OpenURL(const std::string& url);
  /// The links opened so far, oldest first.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  /// Asks the application to quit after this frame.
  void Quit() { quitRequested_ = true; }
  /// True once quitting was asked for (by the game or by a quit event).
  bool quitRequested() const { return quitRequested_; }
  /// Tells every component the application is about to quit (once).
  void NotifyQuit();
  /// Tells every component the application goes to the background (true) or comes back (false).
  void NotifyPause(bool paused);

  // ---- lending frames
  /// From the next frame on, frames and their input go to `guest` while this runtime stands
  /// still. In the frame the guest says it is over `done` runs; the guest stays on screen until
  /// the next frame, which drops it, releases every key and button, and runs as usual.
  void LendFrames(std::unique_ptr<FrameGuest> guest, std::function<void()> done = {});
  /// True while a guest has the frames (and has not said it is over).
  bool framesLent() const { return guest_ && !guestOver_; }
  /// Drops a guest that is over now instead of at the next frame (before lending to another).
  void DropFinishedGuest();
  /// The runtime on screen: the guest's while one plays (and just ended), else this one.
  Runtime& shown() { return guest_ ? guest_->shown() : *this; }

  // ---- recording runs
  // Every load of RuntimeDef::recordScene starts recording a run: the random source's state and
  // the clock are noted, then each frame's time and input are kept.
  /// The next load of the recorded scene starts from the replay's random state and clock, so its
  /// frames play the run again.
  void ReplayNextRun(const ReplayHeader& header) { pendingReplay_ = header; }
  /// True once a replayed run has begun.
  bool replaying() const { return replaying_; }
  /// The run being recorded, or null.
  Replay* recording() { return recording_.get(); }
  /// Ends the recording with how the run ended; nothing when none goes on.
  std::unique_ptr<Replay> FinishRecording(const ReplayResult& result);
  /// How the last recorded run ended, once one has.
  const std::optional<ReplayResult>& lastRunResult() const { return lastRunResult_; }

  /// Adds a part to the run report: `fn` fills the report object.
  void AddReportSection(std::function<void(nlohmann::json&)> fn) { reportSections_.push_back(std::move(fn)); }
  /// The run report: frames, clock, scene, live objects and every added part.
  nlohmann::json Report() const;

  // ---- used by objects and the builder
  /// Re-evaluates whether a component runs (wakes, enables, queues Start, or disables it).
  void RefreshComponent(Component& c);
  /// Puts a dormant tree into the scene under `parent` (keeping its local placement); its
  /// active objects wake. Returns the root.
  GameObject* Adopt(DormantTree&& tree, Transform* parent);
  /// Creates a dormant object owned by the caller (templates, builders).
  std::unique_ptr<GameObject> MakeDormant(const std::string& name);
  /// Files an object in the scene under its tag again, or takes it off when it left the scene.
  void Retag(GameObject& o);

 private:
  void ApplyEvents();
  void BeginRecording(int buildIndex);
  void RunStarts();
  void RunList(CallList list);
  void CompactLists();
  void FlushDestroyed();
  void FreeTree(GameObject& root);
  void DoLoadScene(int index);
  void LoadSceneList();
  void Register(Component& c, CallList list);
  void Unregister(Component& c);
  void NotifyApplication(const std::function<void(Component&)>& call);
  template <class Fn>
  void ForEachActiveWithTag(const std::string& tag, Fn&& fn) const;

  std::string contentDir_;
  std::map<std::string, int> launch_;
  Time time_;
  Random random_;
  Log log_;
  DataFolder dataFolder_;
  std::unique_ptr<PersistentStore> store_;
  Input input_;
  Screen screen_;
  std::vector<InputEvent> events_;
  bool openUrls_ = false;
  std::vector<std::string> openedUrls_;
  AssetFinders assetFinders_;  // outlives the subsystems, whose finders it may hold
  bool contentFindersInstalled_ = false;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> stateHolders_;  // by kind; each also in subsystems_

  uint64_t structureVersion_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // The few objects of the scene with a tag of their own: tag lookups, several a frame, read
  // these instead of every object.
  std::vector<GameObject*> tagged_;
  std::vector<Component*> lists_[kCallListCount];
  bool listHoles_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;

  static std::map<std::string, TemplateDescriber>& TemplateDescribers();
  std::map<std::string, DormantTree> templates_;
  std::vector<std::string> templatesLoading_;
  std::vector<std::string> sceneNames_;
  std::map<std::string, int> layers_;
  nlohmann::json collisions_;
  int activeScene_ = -1;
  int requestedScene_ = -1;
  std::map<int, std::function<void(int)>> sceneLoaded_;
  int nextListener_ = 1;
  std::vector<std::function<void(nlohmann::json&)>> reportSections_;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  uint64_t startSeed_ = 1;
  int recordScene_ = -1;
  std::optional<ReplayHeader> pendingReplay_;
  bool replaying_ = false;
  std::unique_ptr<Replay> recording_;
  std::optional<ReplayResult> lastRunResult_;
  std::unique_ptr<FrameGuest> guest_;
  std::function<void()> guestDone_;
  bool guestOver_ = false;
};

}  // namespace host
