/*
 * Drives the engine frame by frame and checks which moments components receive, in what order, and
 * when objects, components and scenes really go away. Recorder components append to one shared
 * journal; a test acts, calls Step to run frames, then compares what Take hands back. Creation and
 * activation take effect inside the call itself, while Start waits for the next frame, and
 * removals and scene switches asked for with LoadScene wait for the end of a frame. Small
 * components local to a test act from within a frame, so that requests made in the middle of one
 * are covered too.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/FaultRecorder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/log/Log.h"
#include "support/EngineTest.h"

namespace {

// Shared by the Recorders of all objects and by successive tests, so entries of several objects
// stand in true call order.
std::vector<std::string> journal;

// Writes every moment it receives, as "<name>.<moment>".
class Recorder : public Component {
 public:
  // Names the source in the journal. AddComponent on an active object notes Awake before the
  // caller can set this, so those entries carry the default unless a template's builder sets the
  // label first.
  std::string label = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  void Note(const char* moment) { journal.push_back(label + "." + moment); }
};

// Frames of exactly one physics step each, so every frame's moments are the same.
class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() {
    // The journal outlives a fixture, so leftovers of an earlier test are dropped before this one
    // begins.
    journal.clear();
    runner.SetFrameTime(0.02);
  }
  // Reading also empties the journal, so each expectation covers just what happened since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  using V = std::vector<std::string>;
};

TEST_F(LifecycleTest, MomentsOfACreatedObjectInOrder) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));

  Step();
  EXPECT_EQ(Take(), (V{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (V{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));

  o->SetActive(false);
  EXPECT_EQ(Take(), (V{"r.OnDisable"}));
  Step();
  EXPECT_EQ(Take(), V{});
  o->SetActive(true);
  EXPECT_EQ(Take(), (V{"r.OnEnable"}));

  Destroy(o);
  EXPECT_EQ(Take(), V{});  // removal waits for the end of the frame
  // The object is active again, yet once marked for destruction it gets no FixedUpdate, Update or
  // LateUpdate in this frame, just its two closing moments.
  Step();
  EXPECT_EQ(Take(), (V{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, QuitReachesEveryAwakeComponentOnce) {
  GameObject::Create("o")->AddComponent<Recorder>();
  Take();
  // No frame has run, so the component is awake but not started, and that is enough to be told.
  // The second call must add nothing.
  engine.Quit();
  engine.Quit();
  EXPECT_EQ(Take(), (V{"r.OnApplicationQuit"}));
}

TEST_F(LifecycleTest, ObjectStartingInactiveWakesAtFirstActivation) {
  // Awake is held back until a template's builder has returned, so deactivating the child in here
  // is early enough to keep it asleep. With GameObject::Create outside a template, AddComponent
  // would have woken it at once.
  Template t{"T", [](GameObject& root) {
               GameObject* child = GameObject::Create("child", root.transform());
               child->AddComponent<Recorder>()->label = "child";
               child->SetActive(false);
             }};
  GameObject* root = engine.Instantiate(t, {}, Mathf::Identity(), nullptr);
  Step(3);
  EXPECT_EQ(Take(), V{});

  GameObject* child = root->transform()->GetChild(0)->gameObject();
  child->SetActive(true);
  EXPECT_EQ(Take(), (V{"child.Awake", "child.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (V{"child.Start", "child.FixedUpdate", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, ConfiguredFieldsAreSetBeforeAwakeAndCloneIsNamed) {
  // Static because a member function of a local struct cannot use the enclosing function's
  // automatic variables.
  static std::string seenInAwake;
  struct Configured : Component {
    std::string value = "default";
    void Awake() override { seenInAwake = value; }
  };
  Template t{"Plane", [](GameObject& root) { root.AddComponent<Configured>()->value = "configured"; }};
  GameObject* copy = engine.Instantiate(t, {1, 2, 0}, Mathf::Identity(), nullptr);
  EXPECT_EQ(seenInAwake, "configured");
  EXPECT_EQ(copy->name, "Plane(Clone)");
  EXPECT_EQ(copy->transform()->position(), glm::vec3(1, 2, 0));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartInTheNext) {
  static const Template late{"Late", [](GameObject& root) { root.AddComponent<Recorder>()->label = "late"; }};
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // The second Step runs this Update again; without the guard another copy would wake and add
      // its entries to the journal.
      if (done) return;
      done = true;
      Instantiate(&late);
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  Step();
  EXPECT_EQ(Take(), (V{"late.Awake", "late.OnEnable"}));  // no frame moment in the frame of creation
  Step();
  EXPECT_EQ(Take(), (V{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoFurtherCallsButTheCurrentOneFinishes) {
  // Static so that it can still be read after the frame, when the Killer that set it has been
  // removed.
  static bool finished = false;
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      if (!victim || victim->destroying()) return;
      Destroy(victim.get());
      Destroy(gameObject());
      finished = true;  // the call in progress runs to its end
    }
  };
  // Created before the victim: the expected journal relies on Killer's Update running while the
  // victim's is still to come.
  GameObject* killerObject = GameObject::Create("k");
  auto* killer = killerObject->AddComponent<Killer>();
  GameObject* victim = GameObject::Create("v");
  victim->AddComponent<Recorder>()->label = "v";
  killer->victim = victim;
  // Drops v.Awake and v.OnEnable, or their default-labelled forms, which were noted inside
  // AddComponent.
  Take();
  Step();  // both start; Killer's Update runs before the victim's and destroys it
  std::vector<std::string> frame = Take();
  // The victim's physics step came before; its Update and LateUpdate never run.
  EXPECT_EQ(frame, (V{"v.Start", "v.FixedUpdate", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_TRUE(finished);
}

TEST_F(LifecycleTest, HandleReadsEmptyOnceTargetIsRemoved) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>();
  // An object, a component of the test's own and the built-in transform are each held, since all
  // three kinds of handle must empty by themselves when the object goes.
  Ref<GameObject> objectRef = o;
  Ref<Recorder> componentRef = r;
  Ref<Transform> transformRef = o->transform();
  Destroy(o);
  EXPECT_TRUE(objectRef);  // still there until the end of the frame
  Step();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(transformRef);
  // A new object in the freed slot is not mistaken for the old one.
  GameObject::Create("new");
  EXPECT_FALSE(objectRef);
}

TEST_F(LifecycleTest, DelayedDestroyAndChildMovedAwaySurvives) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  Ref<GameObject> parentRef = parent, childRef = child;
  // At 0.02 s a frame, 24 frames reach 0.48 s, just short of the 0.5 s delay, and the two after
  // the child has moved reach 0.52 s. What belongs to the parent is thus settled when the delay
  // runs out, not when Destroy is called.
  Destroy(parent, 0.5f);
  Step(24);
  EXPECT_TRUE(parentRef);
  child->transform()->SetParent(nullptr);
  Step(2);
  EXPECT_FALSE(parentRef);
  EXPECT_TRUE(childRef);
}

TEST_F(LifecycleTest, DestroyingAParentRemovesItsSubtreeWithMoments) {
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Recorder>()->label = "p";
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Recorder>()->label = "c";
  Take();
  Destroy(parent);
  Step();
  V frame = Take();
  // The parent gets both closing moments before the child gets its first; it is not all OnDisable
  // calls and then all OnDestroy calls.
  EXPECT_EQ(frame, (V{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledNorStarted) {
  GameObject* o = GameObject::Create("o");
  // Disabled within the builder, before the component wakes, so OnEnable is skipped while Awake
  // still comes.
  Template t{"T", [](GameObject& root) { root.AddComponent<Recorder>()->SetEnabled(false); }};
  GameObject* copy = engine.Instantiate(t, {}, Mathf::Identity(), nullptr);
  (void)o;
  EXPECT_EQ(Take(), (V{"r.Awake"}));
  Step();
  EXPECT_EQ(Take(), V{});
  // Enabling late reports OnEnable inside the call, and the Start still owed opens the next frame.
  copy->GetComponent<Recorder>()->SetEnabled(true);
  EXPECT_EQ(Take(), (V{"r.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (V{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FindSeesOnlyActiveObjectsAndScenesKeepPersistentOnes) {
  engine.RegisterScene("A", [] { GameObject::Create("inA"); });
  engine.RegisterScene("B", [] { GameObject::Create("inB"); });
  engine.LoadSceneNow("A");
  GameObject* keeper = GameObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  ASSERT_TRUE(GameObject::Find("inA"));
  GameObject::Find("inA")->SetActive(false);
  EXPECT_EQ(GameObject::Find("inA"), nullptr);

  engine.LoadScene("B");
  EXPECT_EQ(engine.activeSceneName(), "A");  // switches at the end of the frame
  Step();
  EXPECT_EQ(engine.activeSceneName(), "B");
  EXPECT_TRUE(GameObject::Find("inB"));
  EXPECT_TRUE(GameObject::Find("keeper"));
  // These are inB and keeper. The object inA went with its scene, even though it was inactive and
  // Find no longer saw it.
  EXPECT_EQ(engine.objectCount(), 2u);

  // Scenes are numbered in order of registration, so 0 is A.
  engine.LoadScene(0);
  Step();
  EXPECT_EQ(engine.activeSceneName(), "A");
  EXPECT_EQ(engine.activeSceneIndex(), 0);
}

TEST_F(LifecycleTest, BackgroundLoadSwitchesAtTheEndOfALaterFrame) {
  engine.RegisterScene("A", [] {});
  engine.RegisterScene("B", [] {});
  engine.LoadSceneNow("A");
  struct Loader : Component {
    std::shared_ptr<SceneLoad> load;
    void Update() override {
      // The kept handle stops a second request in the next frame.
      if (!load) load = SceneManager::LoadSceneAsync("B");
    }
  };
  GameObject* o = GameObject::Create("loader");
  DontDestroyOnLoad(o);
  auto* loader = o->AddComponent<Loader>();
  Step();
  // A copy of the shared pointer, so the state of the load can be read after the switch without
  // going through the component.
  auto load = loader->load;
  ASSERT_TRUE(load);
  EXPECT_EQ(engine.activeSceneName(), "A");
  EXPECT_FALSE(load->isDone);
  Step();
  EXPECT_EQ(engine.activeSceneName(), "B");
  EXPECT_TRUE(load->isDone);
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>();
  Take();
  // Lookup stops finding the component at once, although its closing moments wait for the end of
  // the frame.
  Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  Step();
  EXPECT_EQ(Take(), (V{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_TRUE(o->components().empty());
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(LifecycleTest, ASecondSceneOrTemplateUnderATakenNameIsRefusedAndTheFirstStays) {
  std::vector<std::string> warnings;
  // The sink refers to the local vector, so the previous one has to be back before this function
  // ends; it is restored as soon as the registrations are done.
  Log::Sink previous = Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Warning) warnings.emplace_back(line);
  });
  EXPECT_TRUE(engine.RegisterScene("A", [] { GameObject::Create("first A"); }));
  EXPECT_FALSE(engine.RegisterScene("A", [] { GameObject::Create("second A"); }));
  EXPECT_TRUE(engine.RegisterScene("B", [] {}));
  const Template* first = engine.RegisterTemplate({"T", [](GameObject& root) { root.tag = "first"; }});
  const Template* second = engine.RegisterTemplate({"T", [](GameObject& root) { root.tag = "second"; }});
  Log::SetSink(std::move(previous));

  EXPECT_EQ(engine.sceneCount(), 2);
  EXPECT_EQ(engine.sceneName(1), "B");  // the refused one took no build index
  engine.LoadSceneNow("A");
  EXPECT_TRUE(GameObject::Find("first A"));
  EXPECT_FALSE(GameObject::Find("second A"));
  // A refused template yields the one already registered rather than null, so the caller gets a
  // usable pointer either way.
  EXPECT_EQ(second, first);
  EXPECT_EQ(Instantiate(engine.FindTemplate("T"))->tag, "first");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("scene A"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("template T"), std::string::npos) << warnings[1];
}

// Throws in the one moment it is told to.
class Faulty : public Component {
 public:
  // Tests set this after AddComponent, which is in time because Start, the earliest moment
  // covered, comes with the next frame.
  std::string throwIn;
  void Start() override { MaybeThrow("Start"); }
  void FixedUpdate() override { MaybeThrow("FixedUpdate"); }
  void Update() override { MaybeThrow("Update"); }
  void LateUpdate() override { MaybeThrow("LateUpdate"); }
  void MaybeThrow(const std::string& moment) {
    if (moment == throwIn) throw std::runtime_error("boom in " + moment);
  }
};

TEST_F(LifecycleTest, AMomentThatThrowsIsReportedAndDisablesItsComponentWhileTheFrameGoesOn) {
  engine.RegisterScene("empty", [] {});
  for (const char* moment : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
    SCOPED_TRACE(moment);
    GameObject* o = GameObject::Create("crate");
    auto* faulty = o->AddComponent<Faulty>();
    faulty->throwIn = moment;
    // Sits on the same object and is added after Faulty, to show that the throw does not cut short
    // the moments of the component beside it.
    o->AddComponent<Recorder>()->label = "beside";
    GameObject::Create("other")->AddComponent<Recorder>()->label = "other";
    Take();
    FaultRecorder recorder;
    Step(3);  // nothing escapes the frames

    ASSERT_EQ(recorder.faults.size(), 1u);  // once: the component is disabled after it
    EXPECT_EQ(recorder.faults[0], std::string(moment) + " of (anonymous namespace)::Faulty on 'crate' threw, and the "
                                                        "component was disabled: boom in " + moment);
    EXPECT_EQ(recorder.errors, recorder.faults);
    EXPECT_FALSE(faulty->enabled());
    V seen = Take();
    for (const char* label : {"beside", "other"})
      EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string(label) + ".LateUpdate"), 3) << label;
    // Removes the objects of this round. Left in place, Recorders with the same labels would raise
    // the next round's count from 3 to 6.
    engine.LoadSceneNow("empty");
  }
}

}  // namespace
