// Switching the chosen world's spawner and scenery on, and everything else off.
#include <functional>
#include <string>
#include <vector>

#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "frontend/WorldEnabler.h"
#include "frontend/WorldSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "support/EngineTest.h"

namespace {

// The rows follow the order of the spawners and scenery: Overworld, Atlantis, Overearth, Russia.
// The columns are levels one to three. The table has static storage, so pointers into it stay
// valid for every test.
const Template kEnemies[4][3] = {{{"O1", {}}, {"O2", {}}, {"O3", {}}},
                                 {{"A1", {}}, {"A2", {}}, {"A3", {}}},
                                 {{"E1", {}}, {"E2", {}}, {"E3", {}}},
                                 {{"R1", {}}, {"R2", {}}, {"R3", {}}}};

// Gives pointers into the table and not copies, because the tests compare the chosen enemies by
// address.
std::vector<const Template*> List(int world) { return {&kEnemies[world][0], &kEnemies[world][1], &kEnemies[world][2]}; }

class WorldPresentationTest : public EngineTest {
 protected:
  WorldPresentationTest() { Settings::UseInMemory(); }

  // A scene with the Bootstrapper (holding `world`), a Game, four spawner objects that
  // start inactive, and `worlds` scenery objects that start active.
  void Build(const std::string& world, int worlds) {
    // The builder runs inside LoadSceneNow, not here. It takes the world and the count by value
    // and fills the fixture's members through this.
    engine.RegisterScene("Scene", [this, world, worlds] {
      GameObject::Create(Bootstrapper::kCopyName)->AddComponent<Bootstrapper>()->chosenWorld = world;
      // The Game starts with "Overworld", so a result for another world has to come from the
      // Bootstrapper's choice.
      GameObject::Create("Game")->AddComponent<Game>()->world = "Overworld";
      GameObject* root = GameObject::Create("Worlds");
      settings = root->AddComponent<WorldSettings>();
      settings->overWorldEnemies = List(0);
      settings->atlantisEnemies = List(1);
      settings->overearthEnemies = List(2);
      settings->russiaEnemies = List(3);
      // Spawners begin off and scenery begins on, so switching the chosen spawner on and the other
      // scenery off are both visible changes, and a run that touches nothing can be recognised.
      for (int i = 0; i < 4; ++i) {
        GameObject* s = GameObject::Create("Spawner " + std::to_string(i));
        s->SetActive(false);
        spawners.push_back(s);
      }
      // Handed over only after the loop has filled the list.
      settings->enemySpawners = spawners;
      enabler = root->AddComponent<WorldEnabler>();
      // The slots are in world order, and those past the count stay empty. The count must not be
      // above 4, the size of this array.
      Ref<GameObject>* slots[] = {&enabler->worldOne, &enabler->worldTwo, &enabler->worldThree, &enabler->worldFour};
      for (int i = 0; i < worlds; ++i) {
        GameObject* w = GameObject::Create("World " + std::to_string(i));
        scenery.push_back(w);
        *slots[i] = w;
      }
    });
    engine.LoadSceneNow("Scene");
    // The switching happens on a physics step, which a single frame need not contain, so several
    // frames are run.
    Step(3);
  }

  // Reads each object's own switch, in list order. The entries are followed without a check, so
  // none may be null.
  std::vector<bool> States(const std::vector<Ref<GameObject>>& objects) const {
    std::vector<bool> on;
    for (const Ref<GameObject>& o : objects) on.push_back(o->activeSelf());
    return on;
  }

  WorldSettings* settings = nullptr;
  WorldEnabler* enabler = nullptr;
  // Build appends to both lists and does not clear them, so it can be called only once in a test.
  std::vector<Ref<GameObject>> spawners;
  std::vector<Ref<GameObject>> scenery;
};

TEST_F(WorldPresentationTest, RussiaSwitchesOnItsSpawnerItsEnemiesAndItsScenery) {
  Build("Russia", 4);
  EXPECT_EQ(States(spawners), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(States(scenery), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(settings->levelOneEnemy, &kEnemies[3][0]);
  EXPECT_EQ(settings->levelThreeEnemy, &kEnemies[3][2]);
}

TEST_F(WorldPresentationTest, RussiaWithoutAFourthWorldShowsTheFirst) {
  Build("Russia", 3);
  // The fourth slot is empty, so the first world is shown in its place; otherwise no scenery would
  // be left on.
  EXPECT_EQ(States(scenery), (std::vector<bool>{true, false, false}));
}

TEST_F(WorldPresentationTest, TheOnlineModeChangesNothing) {
  // "FFA" matches none of the four worlds, so the starting states remain and no enemies are
  // chosen.
  Build("FFA", 4);
  EXPECT_EQ(States(spawners), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(States(scenery), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(settings->levelOneEnemy, nullptr);
}

TEST_F(WorldPresentationTest, AChangeOfWorldIsAppliedAtTheNextPhysicsStep) {
  Build("Atlantis", 4);
  EXPECT_EQ(States(spawners), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(States(scenery), (std::vector<bool>{false, true, false, false}));
  // Changed while the scene is running and without a reload: the choice is read again on later
  // steps, and the Atlantis objects have to go off as well.
  Bootstrapper::instance->chosenWorld = "Overearth";
  Step(3);
  EXPECT_EQ(States(spawners), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(States(scenery), (std::vector<bool>{false, false, true, false}));
}

TEST_F(WorldPresentationTest, EnableDisableLeavesExactlyTheChosenObjectActive) {
  // With "FFA" chosen, nothing else switches the spawners, so the direct calls below are the only
  // influence on them.
  Build("FFA", 0);
  WorldSettings::EnableDisable(2, spawners);
  EXPECT_EQ(States(spawners), (std::vector<bool>{false, false, true, false}));
  // Index 7 is past the four entries, so it matches none, and the spawner left on by the call
  // before is switched off too.
  WorldSettings::EnableDisable(7, spawners);
  EXPECT_EQ(States(spawners), (std::vector<bool>{false, false, false, false})) << "beyond the list none is active";
}

}  // namespace
