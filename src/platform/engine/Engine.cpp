/*
 * Runs one frame at a time and owns the objects, templates and scenes it works on. Frame advances
 * the clock, reads input, runs the component moments and draws; only then does it remove destroyed
 * objects and switch scenes, so removal does not pull an object from under a running moment.
 * Destroy marks and queues, and RemoveDestroyed does the deleting. Objects made during a build
 * wake together when the outermost build ends. One engine may exist at a time, because Time, Input
 * and Application keep their state globally.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Application.h"
#include "platform/engine/MomentCall.h"
#include "platform/log/Log.h"
#include "platform/engine/Time.h"

namespace {
constexpr double kMaxFrameTime = 1.0 / 3.0;
constexpr int kMaxPhysicsStepsPerFrame = 10;
// Removal moments may destroy more objects; this bounds the rounds of one frame.
constexpr int kMaxRemovalRounds = 16;
}  // namespace

Engine::Engine() {
  assert(!current_ && "only one engine runs at a time");
  current_ = this;
  // The global state is reset here, so a new engine does not inherit the time, input or settings
  // of the one before.
  Time::Reset();
  Input::state_ = InputState{};
  Application::ResetForTests();
}

Engine::~Engine() {
  std::vector<GameObject*> all;
  // Marking everything first makes RemoveObjects treat the whole world as doomed in one pass.
  // OnDisable and OnDestroy run inside that call, so the routines, the systems and current_ must
  // outlive it.
  for (const auto& o : objects_) {
    o->destroyRequested_ = true;
    o->destroying_ = true;
    all.push_back(o.get());
  }
  RemoveObjects(all);
  routines_.Clear();
  systems_.clear();
  current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ && "no engine is running");
  return *current_;
}

// ---- the frame -------------------------------------------------------------------------

void Engine::Frame(double unscaledDt) {
  // A stall of 2 s counts as 1/3 s, in unscaled time too, and a negative delta counts as zero.
  double dt = std::clamp(unscaledDt, 0.0, kMaxFrameTime);
  // Decided once, at the top: an ad shown during this frame suspends the next one.
  const bool suspended = GameFramesSuspended();
  // A suspended span never reaches scaled time, so the game resumes where it stood.
  const double scaledDt = suspended ? 0.0 : dt * Time::timeScale_;
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = static_cast<float>(dt);
  Time::unscaledTime_ += dt;
  Time::deltaTime_ = static_cast<float>(scaledDt);
  Time::time_ += scaledDt;
  routines_.SetClock(Time::time_, Time::frameCount_);

  if (input_) {
    input_->Poll(Input::state_);
  } else {
    // With no input source to poll, these are cleared here so that they do not carry over from one
    // frame to the next.
    Input::state_.wentDown = Input::state_.wentUp = false;
    Input::state_.keysDown.clear();
    Input::state_.text.clear();
  }
  if (Input::state_.quitRequested) Application::Quit();

  for (auto& s : systems_) {
    if (!suspended || !s->PausesWithGameFrames()) s->OnServiceEvents();
  }
  if (!suspended) RunGameFrame(scaledDt);
  // Drawing goes on while game frames are suspended, so the screen stays alive.
  for (auto& s : systems_) s->OnDraw();

  // The order matters: delays that have come due are marked first, so the removal below takes them
  // in this same frame. The scene switch comes after OnFrameEnd, when the frame's moments are
  // finished. During a suspension scaled time stands still, so no delay runs down.
  ProcessDelayedDestroys();
  RemoveDestroyed();
  for (auto& s : systems_) s->OnFrameEnd();
  SwitchSceneIfAsked();
  if (Application::quitRequested()) Quit();
}

bool Engine::GameFramesSuspended() const {
  for (const auto& s : systems_) {
    if (s->SuspendsGameFrames()) return true;
  }
  return false;
}

void Engine::RunGameFrame(double scaledDt) {
  // Starts come before the physics steps because ReceivesMoments is false until a component has
  // started.
  RunStarts();

  fixedAccumulator_ += scaledDt;
  const double step = Time::fixedDeltaTime_;
  int steps = 0;
  // With a step of 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s for the next frame.
  // The 1e-9 lets a sum that rounding left just short of a step still count as one.
  while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
    Time::inFixedStep_ = true;
    RunMoment(fixedUpdates_, &Component::FixedUpdate, "FixedUpdate");
    for (auto& s : systems_) s->OnPhysicsStep(static_cast<float>(step));
    Time::inFixedStep_ = false;
    fixedAccumulator_ -= step;
    ++steps;
  }
  // When the step limit is reached, at most one step of backlog is kept; otherwise one slow frame
  // would burden the following ones. With a step of 0.02 s, a frame of 1/3 s runs ten steps and
  // its remaining 0.13 s is cut to 0.02 s.
  if (steps == kMaxPhysicsStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);

  RunMoment(updates_, &Component::Update, "Update");
  // Routines resume between the two passes, so LateUpdate sees what both Update and the routines
  // changed.
  routines_.ResumeDue(Time::time_, Time::frameCount_);
  RunMoment(lateUpdates_, &Component::LateUpdate, "LateUpdate");
}

void Engine::RunStarts() {
  // The count is fixed up front, so a component that wakes during another's Start waits for the
  // next frame. Indexing stays valid even if the list grows and moves its storage.
  size_t count = pendingStart_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = pendingStart_[i];
    if (c->life_ != ComponentLife::Awake || !c->isActiveAndEnabled()) continue;
    c->life_ = ComponentLife::Started;
    CallMoment(*c, "Start", [c] { c->Start(); });
  }
  // Components that were inactive stay in the list and are tried again each frame until they can
  // start.
  std::erase_if(pendingStart_, [](Component* c) { return c->life_ == ComponentLife::Started; });
}

void Engine::RunMoment(std::vector<Component*>& list, void (Component::*moment)(), const char* name) {
  size_t count = list.size();  // components added during the phase wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Asked just before each call, so a component that an earlier one disabled or destroyed in
    // this same pass is skipped.
    if (c->ReceivesMoments()) CallMoment(*c, name, [c, moment] { (c->*moment)(); });
  }
}

void Engine::Quit() {
  // The quit request stays set, so Frame may come here again; the moments must run only once.
  if (quitDone_) return;
  quitDone_ = true;
  // Both sizes are read afresh on each turn, because OnApplicationQuit may create objects or
  // components.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    for (size_t j = 0; j < o->components_.size(); ++j) {
      Component* c = o->components_[j].get();
      if (c->life_ != ComponentLife::Built && !c->destroyRequested_) c->OnApplicationQuit();
    }
  }
}

// ---- building ----------------------------------------------------------------------------

void Engine::Register(Component* c) {
  // These lists hold plain pointers, so CompactLists must take a component out of all four before
  // it is freed.
  if (c->moments_ & Component::kFixedUpdate) fixedUpdates_.push_back(c);
  if (c->moments_ & Component::kUpdate) updates_.push_back(c);
  if (c->moments_ & Component::kLateUpdate) lateUpdates_.push_back(c);
  pendingStart_.push_back(c);
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  // Marks an object made during a build, so that EndBuild can find it and wake it.
  raw->constructing_ = building();
  objects_.push_back(std::move(object));
  if (parent) raw->transform_.SetParent(parent, false);
  return raw;
}

void Engine::EndBuild(GameObject* /*root*/) {
  // Builds nest when a template instantiates another: the inner end takes the count from 2 to 1
  // and returns, and the outer one takes it to 0 and wakes everything.
  if (--building_ > 0) return;
  // Clear the flag on everything first, so that each Awake sees a complete tree.
  std::vector<GameObject*> built;
  for (const auto& o : objects_) {
    if (o->constructing_) {
      o->constructing_ = false;
      built.push_back(o.get());
    }
  }
  // Walks a separate list because an Awake may create objects, and growing objects_ would break a
  // loop over it. An object that an earlier Awake destroyed is passed over.
  for (GameObject* o : built) {
    if (!o->destroying_) o->ApplyComponentStates();
  }
}

GameObject* Engine::Instantiate(const Template& t, glm::vec3 position, glm::quat rotation, Transform* parent,
                                const std::function<void(GameObject&)>& beforeAwake) {
  BeginBuild();
  GameObject* root = CreateObject(t.name + "(Clone)", nullptr);
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  if (parent) root->transform_.SetParent(parent, true);
  if (t.build) t.build(*root);
  // Runs after the template has added its components and before they wake, so Awake can read what
  // is set here. Inside an outer build, waking is put off until that build ends.
  if (beforeAwake) beforeAwake(*root);
  EndBuild(root);
  return root;
}

const Template* Engine::RegisterTemplate(Template t) {
  if (auto it = templateIndex_.find(t.name); it != templateIndex_.end()) {
    Log::Warning("template " + t.name + " registered twice; the first one stays");
    return it->second;
  }
  templates_.push_back(std::move(t));
  // The index and the callers keep this pointer, so templates_ must never move its elements as it
  // grows. The key comes from the stored copy, since `t` has been moved from.
  const Template* stored = &templates_.back();
  templateIndex_.emplace(stored->name, stored);
  return stored;
}

const Template* Engine::FindTemplate(std::string_view name) const {
  auto it = templateIndex_.find(name);
  return it == templateIndex_.end() ? nullptr : it->second;
}

void Engine::StartRoutine(Component* owner, Routine routine) { routines_.Start(owner, std::move(routine)); }

// ---- finding -----------------------------------------------------------------------------

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && o->name == name) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && o->tag == tag) found.push_back(o.get());
  }
  return found;
}

// ---- destroying --------------------------------------------------------------------------

void Engine::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0.0f) {
    // The delay counts in scaled time, so a time scale of 0 holds it. The Ref lets
    // ProcessDelayedDestroys notice an object that has gone in the meantime.
    delayed_.push_back({Ref<GameObject>(object), Time::time_ + delay});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  object->Refresh();
  anyDestroyed_ = true;
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  // Routines stop at once, while OnDisable and OnDestroy wait for RemoveObjects.
  routines_.StopAll(component);
  doomedComponents_.push_back(component);
  anyDestroyed_ = true;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The mark goes on the root because UnloadScene looks only at roots; a mark on a child would not
  // be seen.
  object->transform_.root()->gameObject()->persistent_ = true;
}

void Engine::ProcessDelayedDestroys() {
  if (delayed_.empty()) return;
  // Destroying may queue more delays; take the due ones out first.
  std::vector<GameObject*>& due = dueScratch_;
  due.clear();
  std::erase_if(delayed_, [&](const DelayedDestroy& d) {
    GameObject* o = d.object.get();
    if (!o) return true;
    // A delay of 0.5 s asked for at 3.0 s falls due in the first frame whose time reaches 3.5 s;
    // the 1e-9 absorbs rounding.
    if (Time::time_ + 1e-9 < d.at) return false;
    due.push_back(o);
    return true;
  });
  for (GameObject* o : due) Destroy(o);
}

void Engine::RemoveDestroyed() {
  for (int round = 0; round < kMaxRemovalRounds && anyDestroyed_; ++round) {
    // Cleared before the work, so a Destroy called from a removal moment raises it again and asks
    // for another round. If the rounds run out, the flag stays up for the next call.
    anyDestroyed_ = false;
    std::vector<GameObject*>& doomed = doomedScratch_;
    doomed.clear();
    for (const auto& o : objects_) {
      if (o->destroying_) doomed.push_back(o.get());
    }
    RemoveObjects(doomed);
  }
}

void Engine::RemoveObjects(const std::vector<GameObject*>& doomed) {
  // Swapped rather than moved, so both lists keep their room and removal does not allocate;
  // components destroyed by OnDestroy below queue on the emptied list for the next round.
  std::vector<Component*>& components = componentsScratch_;
  components.clear();
  std::swap(components, doomedComponents_);
  if (doomed.empty() && components.empty()) return;

  auto farewell = [](Component* c) {
    if (c->live_) {
      // Cleared before the call, so OnDisable cannot be run a second time for the same enabling. A
      // component that never woke gets no OnDestroy.
      c->live_ = false;
      c->OnDisable();
    }
    if (c->life_ != ComponentLife::Built) c->OnDestroy();
  };
  for (Component* c : components) {
    // Components whose object is going too are left to the loop below; otherwise they would be
    // told twice.
    if (!c->gameObject_->destroying_) farewell(c);
  }
  // Every farewell here finishes before anything is freed, so an OnDestroy can still reach the
  // other doomed objects.
  for (GameObject* o : doomed) {
    for (size_t i = 0; i < o->components_.size(); ++i) farewell(o->components_[i].get());
  }

  // Comes after the farewells, so routines started by them are stopped as well. CompactLists goes
  // by destroyRequested_, which destroying an object does not set on its components.
  for (GameObject* o : doomed) {
    for (const auto& c : o->components_) {
      c->destroyRequested_ = true;
      routines_.StopAll(c.get());
    }
  }
  CompactLists();

  for (Component* c : components) {
    if (c->gameObject_->destroying_) continue;  // goes with its object
    auto& list = c->gameObject_->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  // Detached before the objects are freed, so that a surviving parent is not left pointing at a
  // dead child.
  for (GameObject* o : doomed) o->transform_.DetachFromParent();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

void Engine::CompactLists() {
  auto gone = [](Component* c) { return c->destroyRequested_; };
  std::erase_if(fixedUpdates_, gone);
  std::erase_if(updates_, gone);
  std::erase_if(lateUpdates_, gone);
  std::erase_if(pendingStart_, gone);
}

// ---- scenes ------------------------------------------------------------------------------

bool Engine::RegisterScene(std::string name, std::function<void()> build) {
  if (HasScene(name)) {
    Log::Warning("scene " + name + " registered twice; the first one stays");
    return false;
  }
  // A scene's place in this list is its build index, so the order of registration sets the
  // numbers, starting from 0.
  scenes_.push_back({std::move(name), std::move(build)});
  return true;
}

bool Engine::HasScene(std::string_view name) const { return SceneIndex(name) >= 0; }

int Engine::SceneIndex(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Engine::activeSceneIndex() const { return SceneIndex(activeScene_); }

void Engine::LoadScene(std::string_view name) {
  int index = SceneIndex(name);
  if (index < 0) {
    Log::Error("there is no scene named " + std::string(name));
    return;
  }
  LoadScene(index);
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("there is no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // Only noted here; SwitchSceneIfAsked acts on it at the end of the frame. A later request
  // replaces this one.
  pendingLoad_ = {buildIndex, nullptr, Time::frameCount_};
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  int index = SceneIndex(name);
  if (index < 0) {
    Log::Error("there is no scene named " + std::string(name));
    return std::make_shared<SceneLoad>();
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
  // Made before the index is checked, so the caller gets a handle rather than null even for a bad
  // index.
  auto handle = std::make_shared<SceneLoad>();
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("there is no scene with build index " + std::to_string(buildIndex));
    return handle;
  }
  handle->progress = 0.1f;
  pendingLoad_ = {buildIndex, handle, Time::frameCount_};
  return handle;
}

void Engine::SwitchSceneIfAsked() {
  if (pendingLoad_.index < 0) return;
  if (pendingLoad_.handle) {
    // A load asked for in frame 10 reports 0.9 at the end of that frame and switches at the end of
    // frame 11, so waiting code gets a frame to show progress. A plain LoadScene has no handle and
    // switches at the end of frame 10.
    if (Time::frameCount_ <= pendingLoad_.requestedFrame) {
      pendingLoad_.handle->progress = 0.9f;
      return;
    }
  }
  PendingLoad load = std::move(pendingLoad_);
  // Emptied before loading, so that a load requested while the new scene wakes is kept for the
  // next frame instead of being wiped.
  pendingLoad_ = {};
  LoadSceneNow(scenes_[load.index].name);
  if (load.handle) {
    load.handle->progress = 1.0f;
    load.handle->isDone = true;
  }
}

void Engine::UnloadScene() {
  for (auto& s : systems_) s->OnSceneUnloading();
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    // Roots are enough, since children go with their parent; sparing a persistent root spares its
    // whole tree.
    if (!o->transform_.parent() && !o->persistent_) roots.push_back(o.get());
  }
  for (GameObject* r : roots) Destroy(r);
  // Removed at once, so the old objects are gone before the next scene is built.
  RemoveDestroyed();
}

void Engine::LoadSceneNow(std::string_view name) {
  int index = SceneIndex(name);
  if (index < 0) {
    Log::Error("there is no scene named " + std::string(name));
    return;
  }
  UnloadScene();
  // Set before the build, so that build code and each Awake already see the new scene as the
  // active one.
  activeScene_ = scenes_[index].name;
  // The whole scene counts as one build: no Awake runs until all its objects exist, and
  // OnSceneLoaded follows after them.
  BeginBuild();
  if (scenes_[index].build) scenes_[index].build();
  EndBuild(nullptr);
  for (auto& s : systems_) s->OnSceneLoaded();
}

// ---- free functions ------------------------------------------------------------------------

GameObject* Instantiate(const Template* t, glm::vec3 position, glm::quat rotation, Transform* parent) {
  if (!t) {
    Log::Error("Instantiate was given no template");
    return nullptr;
  }
  return Engine::Current().Instantiate(*t, position, rotation, parent);
}

GameObject* Instantiate(const Template* t, Transform* parent) {
  glm::vec3 p = parent ? parent->position() : glm::vec3(0.0f);
  // This constructor of glm::quat takes w first, so these values mean no rotation.
  glm::quat r = parent ? parent->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return Instantiate(t, p, r, parent);
}

void Destroy(GameObject* object, float delay) { Engine::Current().Destroy(object, delay); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }
