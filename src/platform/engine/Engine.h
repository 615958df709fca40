#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Template.h"

// A scene load that runs in the background; the switch happens at the end of a later frame.
struct SceneLoad {
  bool isDone = false;
  float progress = 0.0f;
};

// Owns every object of the running game and runs the frame:
//   read input → service events → Start → physics steps (FixedUpdate, step, triggers) →
//   Update → timed routines → LateUpdate → draw → remove destroyed → switch scene.
// While a system suspends the game's frames, Start to LateUpdate are left out.
// Objects and components created during a phase are first called in the next frame.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists() { return current_ != nullptr; }

  // One frame of `unscaledDt` real seconds (clamped to a third of a second).
  void Frame(double unscaledDt);
  // Calls OnApplicationQuit on every component, once.
  void Quit();
  bool quitting() const { return quitDone_; }

  void SetInputSource(InputSource* source) { input_ = source; }
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // Templates: registered once, found by name; pointers stay valid for the engine's life.
  // A second template under a taken name is refused with a warning: the first one stays.
  const Template* RegisterTemplate(Template t);
  const Template* FindTemplate(std::string_view name) const;

  // Scenes by name; the build index is the order of registration (0 first). A second scene
  // under a taken name is refused with a warning and false: the first one stays.
  bool RegisterScene(std::string name, std::function<void()> build);
  bool HasScene(std::string_view name) const;
  // Switches at the end of this frame.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Switches at the end of a later frame.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  // Builds a scene at once (start-up and tests).
  void LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  const std::string& sceneName(int buildIndex) const { return scenes_.at(buildIndex).name; }

  // Building: objects created inside a build get no moment until it ends.
  GameObject* Instantiate(const Template& t, glm::vec3 position, glm::quat rotation, Transform* parent,
                          const std::function<void(GameObject&)>& beforeAwake = {});
  GameObject* CreateObject(std::string name, Transform* parent);
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  RoutineScheduler& routines() { return routines_; }

  void StartRoutine(Component* owner, Routine routine);

 private:
  friend class GameObject;
  friend class Component;

  struct Scene {
    std::string name;
    std::function<void()> build;
  };
  struct PendingLoad {
    int index = -1;
    std::shared_ptr<SceneLoad> handle;  // null for a load at once
    uint64_t requestedFrame = 0;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };

  void Register(Component* c);
  void BeginBuild() { ++building_; }
  void EndBuild(GameObject* root);
  bool building() const { return building_ > 0; }

  bool GameFramesSuspended() const;
  // Start, physics steps, Update, routines and LateUpdate: what a suspension holds still.
  void RunGameFrame(double scaledDt);
  void RunStarts();
  void RunMoment(std::vector<Component*>& list, void (Component::*moment)(), const char* name);
  void ProcessDelayedDestroys();
  void RemoveDestroyed();
  void RemoveObjects(const std::vector<GameObject*>& doomed);
  void CompactLists();
  void SwitchSceneIfAsked();
  void UnloadScene();
  int SceneIndex(std::string_view name) const;

  static inline Engine* current_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> fixedUpdates_, updates_, lateUpdates_, pendingStart_;
  std::vector<Component*> doomedComponents_;
  // Reused by removal each frame.
  std::vector<Component*> componentsScratch_;
  std::vector<GameObject*> doomedScratch_, dueScratch_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::deque<Template> templates_;
  std::map<std::string, const Template*, std::less<>> templateIndex_;
  std::vector<Scene> scenes_;
  std::string activeScene_;
  PendingLoad pendingLoad_;
  RoutineScheduler routines_;
  InputSource* input_ = nullptr;
  double fixedAccumulator_ = 0.0;
  int building_ = 0;
  bool anyDestroyed_ = false;
  bool listsDirty_ = false;
  bool quitDone_ = false;
};

// The engine's operations as the game calls them.
GameObject* Instantiate(const Template* t, glm::vec3 position = glm::vec3(0.0f),
                        glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Transform* parent = nullptr);
GameObject* Instantiate(const Template* t, Transform* parent);
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

class SceneManager {
 public:
  static void LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
  static void LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
  static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name) {
    return Engine::Current().LoadSceneAsync(name);
  }
  static const std::string& activeSceneName() { return Engine::Current().activeSceneName(); }
  static int activeSceneIndex() { return Engine::Current().activeSceneIndex(); }
};
