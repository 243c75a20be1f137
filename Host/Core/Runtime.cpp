#include "Host/Core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "Host/Core/BuildVersion.h"
#include "Host/Core/ContentAssets.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/ContentFile.h"
#include "Host/Core/ContentValue.h"
#include "Host/Core/ObjectBuilder.h"
#include "Host/Core/Resources.h"

namespace host {

Runtime::Runtime(const RuntimeDef& def)
    : contentDir_(def.contentDir),
      launch_(def.launch),
      random_(def.seed),
      dataFolder_(def.dataDir, log_),
      store_(std::make_unique<PersistentStore>(dataFolder_.FileOf(DataFolder::kStore), log_, &dataFolder_)),
      screen_(def.screen),
      openUrls_(def.openUrls),
      startSeed_(def.seed),
      recordScene_(def.recordScene) {
  dataFolder_.Settle();
  LoadSceneList();
}

Runtime::~Runtime() {
  // A guest's runtime goes first: it hands back what it borrowed from this one.
  guest_.reset();
  // Scene objects first (their OnDestroy may still use subsystems), then templates, then subsystems.
  for (GameObject* r : Roots()) Destroy(*r);
  // Destroy has only queued the roots; this runs their OnDisable and OnDestroy while the
  // subsystems still exist.
  FlushDestroyed();
  templates_.clear();
  subsystems_.clear();
}

void Runtime::LoadSceneList() {
  const std::string path = ScenesFile();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;  // a runtime without scenes (tests build their own objects)
  const nlohmann::json json = ReadContentFile(path);
  const ContentValue list(json, path);
  list.AllowKeys({"scenes", "layers", "collisions"});
  // A scene's position in this list is its build index.
  for (const ContentValue& s : list["scenes"].Items()) sceneNames_.push_back(s.Text());
  if (list.Has("layers")) {
    const ContentValue layers = list["layers"];
    layers.ExpectList(0, 32);
    for (size_t i = 0; i < layers.json().size(); ++i) {
      const std::string name = layers[i].Text();
      // The position is the layer number, and an empty name leaves its number unnamed: "a", "",
      // "b" gives a = 0 and b = 2.
      if (!name.empty()) layers_[name] = static_cast<int>(i);
    }
  }
  if (list.Has("collisions")) collisions_ = json["collisions"];
}

std::string Runtime::ScenesFile() const { return contentDir_ + "/Scenes/scenes.json"; }

int Runtime::LayerFromName(const std::string& name) const {
  const auto it = layers_.find(name);
  return it == layers_.end() ? -1 : it->second;
}

// ---- objects -------------------------------------------------------------------------------

std::unique_ptr<GameObject> Runtime::MakeDormant(const std::string& name) {
  return std::make_unique<GameObject>(*this, name);
}

// Builds a tree of one object so that single objects enter the scene by the same path as clones
// and scene files.
GameObject& Runtime::CreateObject(const std::string& name, Transform* parent) {
  DormantTree tree;
  tree.objects.push_back(MakeDormant(name));
  tree.root = tree.objects.back().get();
  return *Adopt(std::move(tree), parent);
}

// Takes over the objects of a built tree and returns its root. The root pointer stays valid
// because moving a unique_ptr does not move the object behind it.
GameObject* Runtime::Adopt(DormantTree&& tree, Transform* parent) {
  GameObject* root = tree.root;
  if (parent) root->transform().SetParent(parent, false);
  for (auto& o : tree.objects) {
    o->inScene_ = true;
    o->slot_ = objects_.size();
    // Needs inScene_ already set, as Retag files scene objects only.
    Retag(*o);
    objects_.push_back(std::move(o));
  }
  tree.objects.clear();
  StructureChanged();
  // Comes last, when the whole tree is in the list, so code run by the activation can find every
  // part of it.
  root->RefreshActivation();
  return root;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent) {
  DormantTree copy = ObjectBuilder::Clone(*this, original);
  // Renamed before Adopt, so code run by the activation already sees the clone's name.
  copy.root->SetName(original.name() + "(Clone)");
  return Adopt(std::move(copy), parent);
}

GameObject* Runtime::Instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent) {
  DormantTree copy = ObjectBuilder::Clone(*this, original);
  copy.root->SetName(original.name() + "(Clone)");
  Transform& t = copy.root->transform();
  if (parent) t.SetParent(parent, false);
  t.SetPosition(position);
  t.SetRotation(rotation);
  // Parent, position and rotation are set before the object enters the scene, so nothing sees it
  // at the original's place. The parent is already attached, hence nullptr.
  return Adopt(std::move(copy), nullptr);
}

// Marks the whole subtree but queues just its top. Destroying a child afterwards returns early,
// and dormant objects such as templates are ignored.
void Runtime::Destroy(GameObject& o) {
  if (o.destroyed_ || !o.inScene_) return;
  auto mark = [](auto& self, GameObject& g) -> void {
    g.destroyed_ = true;
    for (Transform* c : g.transform().children()) self(self, c->gameObject());
  };
  mark(mark, o);
  destroyObjects_.emplace_back(&o);
}

void Runtime::Destroy(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  StructureChanged();
  destroyComponents_.emplace_back(&c);
}

// Marks the topmost ancestor, because a scene load looks at this flag on roots only.
void Runtime::DontDestroyOnLoad(GameObject& o) {
  Transform* t = &o.transform();
  while (t->parent()) t = t->parent();
  t->gameObject().survives_ = true;
}

// A plain name matches an active object at any depth, the first in list order. With a path such as
// "a/b/c", "a" must be a root and "b/c" is looked up below it.
GameObject* Runtime::Find(const std::string& name) const {
  const size_t slash = name.find('/');
  const std::string first = name.substr(0, slash);
  for (const auto& o : objects_) {
    if (!o->activeInHierarchy_ || o->name() != first) continue;
    if (slash == std::string::npos) return o.get();
    if (o->transform().parent()) continue;
    // A miss does not end the search, since another root of the same name may hold the path.
    if (Transform* t = o->transform().Find(name.substr(slash + 1)); t && t->gameObject().activeInHierarchy_)
      return &t->gameObject();
  }
  return nullptr;
}

// Keeps tagged_ holding exactly the scene objects whose tag is not kUntagged, so it must be called
// after inScene_ or the tag changes. Going from one tag to another needs no work, as the list is
// not sorted by tag.
void Runtime::Retag(GameObject& o) {
  const bool filed = o.taggedSlot_ != GameObject::kNotTagged;
  const bool belongs = o.inScene_ && o.tag() != GameObject::kUntagged;
  if (filed == belongs) return;
  if (belongs) {
    o.taggedSlot_ = tagged_.size();
    tagged_.push_back(&o);
    return;
  }
  // Fills the gap with the last entry, so removal needs no search but disturbs the order. If o is
  // itself the last, its slot is rewritten here and cleared below, which is why the clearing comes
  // last.
  GameObject* last = tagged_.back();
  tagged_[o.taggedSlot_] = last;
  last->taggedSlot_ = o.taggedSlot_;
  tagged_.pop_back();
  o.taggedSlot_ = GameObject::kNotTagged;
}

// Lookups answer in the order of the object list, whichever list they read.
template <class Fn>
void Runtime::ForEachActiveWithTag(const std::string& tag, Fn&& fn) const {
  // Untagged objects are not in tagged_, so they need a walk over all objects.
  if (tag == GameObject::kUntagged) {
    for (const auto& o : objects_)
      if (o->activeInHierarchy_ && o->tag() == tag) fn(*o);
    return;
  }
  for (GameObject* o : tagged_)
    if (o->activeInHierarchy_ && o->tag() == tag) fn(*o);
}

GameObject* Runtime::FindWithTag(const std::string& tag) const {
  GameObject* first = nullptr;
  ForEachActiveWithTag(tag, [&](GameObject& o) {
    // tagged_ is in no useful order, so all matches are compared and the lowest slot wins.
    if (!first || o.slot_ < first->slot_) first = &o;
  });
  return first;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachActiveWithTag(tag, [&](GameObject& o) { out.push_back(&o); });
  std::sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) { return a->slot_ < b->slot_; });
  return out;
}

std::vector<GameObject*> Runtime::Roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

// ---- component life ------------------------------------------------------------------------

void Runtime::Register(Component& c, CallList list) {
  // Remembers the index, so Unregister can clear the entry without a search.
  c.slot_[list] = static_cast<int>(lists_[list].size());
  lists_[list].push_back(&c);
}

// Leaves a null in the list instead of erasing, because RunList may be walking it by index right
// now. CompactLists closes the holes later.
void Runtime::Unregister(Component& c) {
  for (int l = 0; l < kCallListCount; ++l) {
    if (c.slot_[l] < 0) continue;
    lists_[l][static_cast<size_t>(c.slot_[l])] = nullptr;
    c.slot_[l] = -1;
    listHoles_ = true;
  }
}

// Brings a component in line with its enabled flag and its object's activity. Awake runs once,
// when the object is first active, even if the component is disabled.
void Runtime::RefreshComponent(Component& c) {
  GameObject& o = *c.owner_;
  if (o.activeInHierarchy_ && !c.awoken_ && !c.destroyed_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Worked out after Awake, which may have disabled or destroyed the component.
  const bool live = c.enabled_ && !c.destroyed_ && o.activeInHierarchy_;
  if (live == c.live_) return;
  // Set before the handlers run, so a nested call with no further change returns above instead of
  // registering twice.
  c.live_ = live;
  if (live) {
    // One bit per call list: a value of 5 has bits 0 and 2 set and registers the component in
    // lists 0 and 2.
    const unsigned calls = c.componentType().calls;
    for (int l = 0; l < kCallListCount; ++l)
      if (calls & (1u << l)) Register(c, static_cast<CallList>(l));
    // A component switched off and on before its Start may be queued twice; the started_ test in
    // RunStarts lets only one count.
    if (!c.started_) pendingStart_.emplace_back(&c);
    c.OnEnable();
  } else {
    Unregister(c);
    c.OnDisable();
  }
}

void Runtime::RunStarts() {
  // Starts may create objects whose Starts are queued behind; they run in this pass too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    // Read afresh by index on each turn, because a Start may grow the queue and move its storage.
    Component* c = pendingStart_[i].get();
    if (!c || c->started_ || !c->live_) continue;
    // Set before the call, so a duplicate entry or a nested pass does not start it again.
    c->started_ = true;
    c->Start();
  }
  // Entries that are not live may go too: RefreshComponent queues them again once they become
  // live.
  std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r || r->started_ || !r->live_; });
}

void Runtime::RunList(CallList list) {
  auto& l = lists_[list];
  const size_t n = l.size();  // components that begin to run during the pass wait for the next
  for (size_t i = 0; i < n; ++i) {
    Component* c = l[i];
    // Skips holes left by Unregister and components whose Start has yet to run, so no update comes
    // before Start.
    if (!c || !c->started_) continue;
    switch (list) {
      case kFixedUpdateList: c->FixedUpdate(); break;
      case kUpdateList: c->Update(); break;
      case kLateUpdateList: c->LateUpdate(); break;
      default: break;
    }
  }
}

// Slides entries down in their order and renumbers them: A, null, B leaves B in slot 1. It must
// not run while RunList walks a list, or entries would be skipped.
void Runtime::CompactLists() {
  if (!listHoles_) return;
  for (int l = 0; l < kCallListCount; ++l) {
    auto& list = lists_[l];
    size_t w = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->slot_[l] = static_cast<int>(w);
      list[w++] = c;
    }
    list.resize(w);
  }
  listHoles_ = false;
}

// Works in two passes, handlers first and freeing second, so OnDisable and OnDestroy in any part
// of the tree still find the other parts alive.
void Runtime::FreeTree(GameObject& root) {
  std::vector<GameObject*> tree;
  auto collect = [&](auto& self, GameObject& g) -> void {
    tree.push_back(&g);
    for (Transform* c : g.transform().children()) self(self, c->gameObject());
  };
  collect(collect, root);
  StructureChanged();
  for (GameObject* g : tree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      // Set before the handlers, so nothing they do can make RefreshComponent bring the component
      // back to life.
      c.destroyed_ = true;
      if (c.live_) {
        c.live_ = false;
        Unregister(c);
        c.OnDisable();
      }
      // A component that never had Awake gets no OnDestroy either.
      if (c.awoken_) c.OnDestroy();
    }
  }
  root.transform().DetachFromParent();
  // Deepest first, so no freed object is still somebody's child.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    g->inScene_ = false;
    g->activeInHierarchy_ = false;
    // With inScene_ now false this takes the object off the tag list, which must happen before it
    // is deleted.
    Retag(*g);
    const size_t slot = g->slot_;
    // The last object takes over the freed slot: with five objects, freeing slot 1 moves the one
    // from slot 4 there. The list order is therefore not always the order of creation.
    objects_[slot].swap(objects_.back());
    objects_[slot]->slot_ = slot;
    objects_.pop_back();  // deletes g
  }
}

void Runtime::FlushDestroyed() {
  // OnDestroy handlers may destroy more; loop until nothing is queued.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // The queue is taken out first, so handlers can add to a fresh one without disturbing this
    // loop; the outer loop picks those up.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (const Ref<Component>& r : comps) {
      Component* c = r.get();
      // The reference may have gone empty, for instance when the component's object was freed in
      // an earlier round.
      if (!c) continue;
      GameObject& o = *c->owner_;
      if (c->live_) {
        c->live_ = false;
        Unregister(*c);
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      auto& list = o.components_;
      // Looked up only now, since the handlers may have changed the object's component list.
      const auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    // A child destroyed before its parent is queued on its own, freed first and detached, so the
    // parent's tree no longer contains it.
    for (const Ref<GameObject>& r : objs)
      if (GameObject* g = r.get(); g && g->inScene_) FreeTree(*g);
  }
  CompactLists();
}

// ---- templates and scenes ------------------------------------------------------------------

GameObject& Runtime::LoadTemplate(const std::string& name) {
  // Each template is built once and kept dormant; later calls return the same root.
  if (const auto it = templates_.find(name); it != templates_.end()) return *it->second.root;
  // The name becomes part of a path, so these checks keep it relative and without steps to a
  // parent folder.
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
    throw ContentError("\"" + name + "\" is not a template name");
  // If building a asks for b and b asks for a again, a is still on this stack and the load fails
  // instead of recursing without end.
  if (std::find(templatesLoading_.begin(), templatesLoading_.end(), name) != templatesLoading_.end())
    throw ContentError("template \"" + name + "\" refers back to itself");
  std::string path = contentDir_ + "/Templates/" + name + ".json";
  templatesLoading_.push_back(name);
  // Takes the name off the stack on every way out, exceptions included. Nested loads finish first,
  // so the last entry is this one.
  struct Done {
    std::vector<std::string>& v;
    ~Done() { v.pop_back(); }
  } done{templatesLoading_};
  nlohmann::json desc;
  const auto& describers = TemplateDescribers();
  // The first matching prefix in map order wins. Of two prefixes where one begins the other, the
  // shorter sorts first and is taken.
  const auto own = std::find_if(describers.begin(), describers.end(),
                                [&](const auto& d) { return name.compare(0, d.first.size(), d.first) == 0; });
  if (own != describers.end()) desc = own->second(*this, name.substr(own->first.size()), path);
  else desc = ReadContentFile(path);
  ObjectBuilder builder(*this, path);
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is the leaf.
  const std::string leaf = name.substr(name.rfind('/') + 1);
  DormantTree tree = builder.BuildOne(desc, leaf);
  GameObject& root = *tree.root;
  templates_.emplace(name, std::move(tree));
  return root;
}

// A static inside the function exists from its first use, so installing is possible even during
// static initialisation. All runtimes share the map.
std::map<std::string, Runtime::TemplateDescriber>& Runtime::TemplateDescribers() {
  static std::map<std::string, TemplateDescriber> describers;
  return describers;
}

void Runtime::InstallTemplateDescriber(const std::string& prefix, TemplateDescriber describer) {
  TemplateDescribers()[prefix] = std::move(describer);
}

// Only ContentError becomes a warning and nullptr; other exceptions pass through.
GameObject* Runtime::TryLoadTemplate(const std::string& name) {
  try {
    return &LoadTemplate(name);
  } catch (const ContentError& e) {
    log_.Warning(e.what());
    return nullptr;
  }
}

// Only notes the wish, which Frame carries out at its end, so components may call it at any time.
// The last valid request wins and an unknown index is ignored.
void Runtime::LoadScene(int buildIndex) {
  if (buildIndex >= 0 && buildIndex < static_cast<int>(sceneNames_.size())) requestedScene_ = buildIndex;
}

void Runtime::LoadScene(const std::string& name) {
  const auto it = std::find(sceneNames_.begin(), sceneNames_.end(), name);
  if (it != sceneNames_.end()) requestedScene_ = static_cast<int>(it - sceneNames_.begin());
}

// Tears down the current scene on the spot and throws for a bad index, so it belongs outside the
// calls of that scene's components.
void Runtime::LoadSceneNow(int buildIndex) {
  if (sceneNames_.empty()) throw ContentError(ScenesFile() + ": cannot read the file, or it lists no scene");
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneNames_.size()))
    throw ContentError("there is no scene " + std::to_string(buildIndex));
  DoLoadScene(buildIndex);
}

void Runtime::BeginRecording(int buildIndex) {
  recording_ = std::make_unique<Replay>();
  ReplayHeader& h = recording_->header;
  if (pendingReplay_) {
    random_.Restore(pendingReplay_->random);
    time_.Restore(pendingReplay_->clock);
    pendingReplay_.reset();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->ClockRestored();
    replaying_ = true;
  }
  // Whatever drew from the source before (menus, cosmetic draws) may leave it anywhere: the run
  // starts from where it stands, and so does its replay.
  h.random = random_.state();
  h.codeVersion = CodeVersion();
  h.contentHash = ContentHash(contentDir_);
  h.sceneIndex = buildIndex;
  h.clockSeed = startSeed_;
  h.clock = time_.state();
  h.screenWidth = screen_.width;
  h.screenHeight = screen_.height;
  h.safeArea = screen_.safeArea;
  h.mobile = screen_.isMobile;
  h.date = static_cast<int64_t>(std::time(nullptr));
}

// Moving the recording out leaves recording_ empty, so Frame stops adding to it and a second call
// returns nullptr without touching the first result.
std::unique_ptr<Replay> Runtime::FinishRecording(const ReplayResult& result) {
  if (!recording_) return nullptr;
  recording_->result = result;
  lastRunResult_ = result;
  return std::move(recording_);
}

void Runtime::DoLoadScene(int index) {
  const std::string path = contentDir_ + "/Scenes/" + sceneNames_[static_cast<size_t>(index)] + ".json";
  LoadSceneFromJson(ReadContentFile(path), path, index);
}

void Runtime::LoadSceneFromJson(const nlohmann::json& scene, const std::string& fileName, int buildIndex) {
  if (!scene.is_object() || !scene.contains("objects"))
    throw ContentError(fileName + ": a scene is an object with an \"objects\" list");
  // Build first: a broken scene file leaves the running scene as it was.
  ObjectBuilder builder(*this, fileName);
  std::vector<DormantTree> trees = builder.BuildAll(scene["objects"]);
  // Subsystems hear of the unloading while the old scene's objects still exist.
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->SceneUnloading();
  for (GameObject* r : Roots())
    if (!r->survives_) Destroy(*r);
  FlushDestroyed();
  // Placed between the old scene's last handlers and the new scene's activation: random draws by
  // the former stay out of the run, and those by the latter start from the recorded state.
  if (buildIndex >= 0 && buildIndex == recordScene_) BeginRecording(buildIndex);
  activeScene_ = buildIndex;
  for (DormantTree& t : trees) Adopt(std::move(t), nullptr);
  // Listeners may remove themselves while being called.
  std::vector<int> ids;
  // The ids are copied and each is looked up again before its call. A listener added during the
  // calls waits for the next load.
  for (const auto& [id, fn] : sceneLoaded_) ids.push_back(id);
  for (int id : ids)
    if (const auto it = sceneLoaded_.find(id); it != sceneLoaded_.end()) it->second(buildIndex);
}

int Runtime::AddSceneLoadedListener(std::function<void(int)> fn) {
  sceneLoaded_[nextListener_] = std::move(fn);
  return nextListener_++;
}

void Runtime::RemoveSceneLoadedListener(int id) { sceneLoaded_.erase(id); }

// ---- the frame -----------------------------------------------------------------------------

void Runtime::NotifyApplication(const std::function<void(Component&)>& call) {
  // Gathers references first, because a handler may create or destroy objects while the others are
  // still to be called.
  std::vector<Ref<Component>> live;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_)
      for (const auto& c : o->components_)
        if (c->live_) live.emplace_back(c.get());
  for (const auto& r : live)
    if (Component* c = r.get()) call(*c);
}

// Runs at most once per runtime, however often a quit is asked for.
void Runtime::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  NotifyApplication([](Component& c) { c.OnApplicationQuit(); });
}

void Runtime::NotifyPause(bool paused) {
  NotifyApplication([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::ApplyEvents() {
  input_.BeginFrame();
  // Taken out before handling, so events queued by a handler wait for the next frame.
  auto events = std::move(events_);
  events_.clear();
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::FocusLost:
        input_.ReleaseAll();
        NotifyApplication([](Component& c) { c.OnApplicationFocus(false); });
        break;
      case InputEvent::Type::FocusGained:
        NotifyApplication([](Component& c) { c.OnApplicationFocus(true); });
        break;
      case InputEvent::Type::Quit:
        // Components hear of it at the end of the frame, after its updates have run.
        quitRequested_ = true;
        break;
      default:
        input_.Apply(e, screen_);
    }
  }
}

AssetFinders& AssetFindersOf(Runtime& runtime) { return runtime.assetFinders(); }

AssetFinders& Runtime::assetFinders() {
  // The content folder's finders go in at the first lookup, not at start: a runtime may be made
  // before the layers have added their kinds of asset.
  if (!contentFindersInstalled_) {
    contentFindersInstalled_ = true;
    UseContent(*this, contentDir_);
  }
  return assetFinders_;
}

Subsystem& Runtime::AddStateHolder(size_t kind, std::unique_ptr<Subsystem> holder) {
  if (kind >= stateHolders_.size()) stateHolders_.resize(kind + 1, nullptr);
  stateHolders_[kind] = holder.get();
  return AddSubsystem(std::move(holder));
}

// From the next Frame call on the guest receives the time and the events, until its own Frame
// returns false.
void Runtime::LendFrames(std::unique_ptr<FrameGuest> guest, std::function<void()> done) {
  guest_ = std::move(guest);
  guestDone_ = std::move(done);
  guestOver_ = false;
}

void Runtime::DropFinishedGuest() {
  if (!guest_ || !guestOver_) return;
  guest_.reset();
  guestOver_ = false;
  // Whatever was held when the guest came was let go in its frames.
  input_.ReleaseAll();
}

void Runtime::Frame(double realSeconds) {
  // While a guest runs, this runtime's clock, components and recording stand still. The guest is
  // kept after its last frame and dropped at the start of the next one.
  if (guest_ && !guestOver_) {
    const std::vector<InputEvent> events = std::move(events_);
    events_.clear();
    guestOver_ = !guest_->Frame(realSeconds, events);
    // The callback is moved out before the call, so it runs once and may itself lend frames to
    // another guest.
    if (guestOver_)
      if (auto done = std::move(guestDone_)) done();
    return;
  }
  DropFinishedGuest();
  // Must precede ApplyEvents, which empties the queue. A scene loads at the end of a frame, so a
  // recording begun there has the next frame as its first.
  if (recording_) recording_->frames.push_back({realSeconds, events_});
  ApplyEvents();
  // Several fixed steps may be due in one frame, or none.
  const int steps = time_.BeginFrame(realSeconds);
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FrameStart();
  RunStarts();
  for (int i = 0; i < steps; ++i) {
    time_.BeginFixedStep();
    RunList(kFixedUpdateList);
    for (size_t s = 0; s < subsystems_.size(); ++s) subsystems_[s]->FixedStep();
    time_.EndFixedStep();
    // Objects created during a step get their Start before the next step and before Update.
    RunStarts();
  }
  RunList(kUpdateList);
  RunList(kLateUpdateList);
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FrameEnd();
  // After all passes, so no call list is being walked when objects are freed and the lists are
  // compacted.
  FlushDestroyed();
  if (requestedScene_ >= 0) {
    const int index = requestedScene_;
    // Cleared before loading, so a request made while the new scene comes up is kept for the next
    // frame.
    requestedScene_ = -1;
    DoLoadScene(index);
  }
  if (quitRequested_) NotifyQuit();
}

bool Runtime::OpenURL(const std::string& url) {
  if (!IsWebUrl(url)) {
    log_.Warning("refused to open \"" + url + "\": only http and https links are opened");
    return false;
  }
  // Noted before any browser is started, so Report lists the link even if starting fails or
  // openUrls_ is off. In the latter case the call still returns true.
  openedUrls_.push_back(url);
  if (openUrls_) return OpenUrl(url, log_);
  log_.Info("would open " + url);
  return true;
}

nlohmann::json Runtime::Report() const {
  nlohmann::json r;
  r["frames"] = time_.frameCount();
  // Rounds to microseconds: 1.23456789 is reported as 1.234568.
  r["clock"] = std::round(time_.time() * 1e6) / 1e6;
  r["scene"] = activeScene_;
  r["objects"] = objects_.size();
  if (!openedUrls_.empty()) r["openedUrls"] = openedUrls_;
  // Sections run last and can add to or replace the values above.
  for (const auto& fn : reportSections_) fn(r);
  return r;
}

}  // namespace host
