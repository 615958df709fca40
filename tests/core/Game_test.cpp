#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "audio/AudioManager.h"
#include "audio/fadeAudio.h"
#include "content/Content.h"
#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "support/RunTest.h"

namespace {

class GameTest : public RunTest {};

int Bootstrappers() {
  int n = 0;
  for (const auto& o : Engine::Current().objects()) n += o->name == Bootstrapper::kCopyName ? 1 : 0;
  return n;
}

TEST_F(GameTest, StartingTheRunAloneCreatesOneBootstrapperCarryingTheConfiguredWorld) {
  BuildRun([this] { game->world = "Atlantis"; });
  EXPECT_EQ(Bootstrappers(), 1);
  ASSERT_TRUE(Bootstrapper::instance);
  EXPECT_EQ(Bootstrapper::instance->chosenWorld, "Atlantis");

  // It survives the next load, and that run finds it rather than making another.
  Bootstrapper::instance->chosenWorld = "Russia";
  BuildRun();
  EXPECT_EQ(Bootstrappers(), 1);
  EXPECT_EQ(Bootstrapper::instance->chosenWorld, "Russia");
}

// The real scene, built by content (its sprites and clips may be missing in this build).
class GameSceneTest : public EngineTest {
 protected:
  GameSceneTest() {
    Settings::UseInMemory();
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    RegisterContent(engine, ContentOptions{});
  }
};

TEST_F(GameSceneTest, StartedAloneItGetsOneBootstrapperWithTheConfiguredWorld) {
  engine.LoadSceneNow("SuperDuperEpicGameSceneLikeDudetteRadical");
  Step(3);
  ASSERT_TRUE(Game::instance);
  EXPECT_EQ(Bootstrappers(), 1);
  ASSERT_TRUE(Bootstrapper::instance);
  EXPECT_EQ(Bootstrapper::instance->chosenWorld, Game::instance->world);
  EXPECT_FALSE(Game::instance->world.empty());

  engine.LoadSceneNow("SuperDuperEpicGameSceneLikeDudetteRadical");
  Step(3);
  EXPECT_EQ(Bootstrappers(), 1);
}

TEST_F(GameTest, DieRunsOnceWhileTheGameOverScreenShows) {
  BuildRun();
  plane->health = 0.5f;  // below 1 is dead, although not 0
  Step();
  EXPECT_TRUE(game->dead);
  EXPECT_TRUE(gameOver->activeSelf());
  EXPECT_EQ(Count("Death(Clone)"), 1);
  EXPECT_EQ(pool.busy(), 1);  // the death sound

  // Even with the flag cleared, the showing game-over screen stops the frame logic.
  game->dead = false;
  plane->health = 0.0f;
  Step(30);
  EXPECT_EQ(Count("Death(Clone)"), 1);
  EXPECT_FALSE(game->dead);

  // One second after the death the airplane is put away.
  Step(31);
  EXPECT_FALSE(plane->gameObject()->activeSelf());
}

TEST_F(GameTest, UpgradeWidgetsFollowThePointsAgainstTheCap) {
  struct Case {
    int current, left;
    bool wasInteractable, wasShown;
    bool interactable, shown;
  };
  // maxUpgrades 10 throughout.
  const Case cases[] = {
      {6, 4, true, false, true, false},    // at the cap with points left: kept as they are
      {6, 4, false, true, false, true},    // ... either way
      {10, 0, true, false, false, true},   // nothing left to gain or spend
      {12, 0, true, false, false, true},   // beyond the cap
      {5, 2, false, true, true, false},    // below the cap
  };
  for (const Case& c : cases) {
    BuildRun();
    GameObject* none = GameObject::Create("No Upgrades");
    auto* button = GameObject::Create("Upgrade")->AddComponent<Button>();
    game->noUpgrades = none;
    game->upgradeButton = button;
    game->maxUpgrades = 10;
    game->currentUpgrades = c.current;
    game->upgradesLeft = c.left;
    button->interactable = c.wasInteractable;
    none->SetActive(c.wasShown);
    Step();
    EXPECT_EQ(button->interactable, c.interactable) << c.current << " + " << c.left;
    EXPECT_EQ(none->activeSelf(), c.shown) << c.current << " + " << c.left;
  }
}

// The music source and its fader as the scene has them.
class GameMusicTest : public RunTest {
 protected:
  void BuildWithWorld(const std::string& world) {
    BuildRun([this, world] {
      // The copy the menu would have left behind, kept from an earlier case when there is one.
      Bootstrapper* boot = Bootstrapper::instance ? Bootstrapper::instance.get()
                                                  : Instantiate(bootstrapperTemplate)->GetComponent<Bootstrapper>();
      boot->chosenWorld = world;
      GameObject* music = GameObject::Create("Music");
      source = music->AddComponent<AudioSource>();
      source->playOnAwake = false;
      source->volume = 0.8f;
      auto* fader = music->AddComponent<fadeAudio>();
      fader->source = source;
      fader->startFade = false;
      game->songSource = source;
      game->gameMusic = fader;
      game->overWorldTheme = SoundOf({4.0f}, 0.6f);
      game->atlantisTheme = SoundOf({4.0f}, 0.5f);
      game->overEarthTheme = SoundOf({4.0f}, 0.4f);
      game->russiaTheme = SoundOf({4.0f}, 0.3f);
    });
  }
  AudioSource* source = nullptr;
};

TEST_F(GameMusicTest, EachWorldFadesItsThemeInOverThreeSeconds) {
  struct Case {
    const char* world;
    float volume;
  };
  for (Case c : {Case{"Overworld", 0.6f}, Case{"Atlantis", 0.5f}, Case{"Overearth", 0.4f}, Case{"Russia", 0.3f}}) {
    BuildWithWorld(c.world);
    ASSERT_TRUE(source->clip) << c.world;
    EXPECT_TRUE(source->isPlaying()) << c.world;
    const Sound* theme = game->currentSong;
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(source->clip, theme->sounds[0]) << c.world;
    EXPECT_LT(source->volume, 0.05f) << c.world;
    Step(90);
    EXPECT_NEAR(source->volume, c.volume / 2.0f, 0.02f) << c.world;
    Step(100);
    EXPECT_FLOAT_EQ(source->volume, c.volume) << c.world;
  }
}

TEST_F(GameMusicTest, AWorldWithoutAThemeLeavesTheMusicSilent) {
  for (const char* world : {"FFA", "Nowhere", ""}) {
    BuildWithWorld(world);
    Step(200);
    EXPECT_EQ(game->currentSong, nullptr) << world;
    EXPECT_FALSE(source->clip) << world;
    EXPECT_FALSE(source->isPlaying()) << world;
    EXPECT_FLOAT_EQ(source->volume, 0.0f) << world;

    // A death and a revive fade toward no theme's volume: still silent, nothing fails.
    plane->health = 0.0f;
    Step(70);
    game->ReviveAirplane();
    Step(70);
    EXPECT_FALSE(source->isPlaying()) << world;
    EXPECT_FLOAT_EQ(source->volume, 0.0f) << world;
  }
}

// The hide timed for a death lands only on that death: a revive inside its second keeps the
// airplane and the music, and a second death inside it is hidden a second after itself.
TEST_F(GameMusicTest, ARevivalWithinTheSecondAfterDeathKeepsTheAirplaneAndTheMusic) {
  BuildWithWorld("Atlantis");
  Step(200);
  KillPlane();
  Step(30);
  game->ReviveAirplane();
  Step(60);
  EXPECT_TRUE(plane->gameObject()->activeSelf());
  EXPECT_FALSE(source->isPaused());
  EXPECT_FALSE(game->dead);

  KillPlane();
  Step(30);
  game->ReviveAirplane();
  Step();
  KillPlane();  // the third death of the run, 31 frames after the second
  Step(40);     // past the second death's moment
  EXPECT_TRUE(plane->gameObject()->activeSelf());
  Step(25);     // past the third's own
  EXPECT_FALSE(plane->gameObject()->activeSelf());
  EXPECT_TRUE(source->isPaused());
}

TEST_F(GameTest, EachReviveBringsTheAirplaneBackWholeAndCountsDownPastZero) {
  BuildRun();
  plane->maxHealth = 140.0f;
  for (int revivesLeft : {1, 0, -1}) {
    plane->health = 0.0f;
    Step(70);  // the game-over screen, the airplane put away after a second
    ASSERT_TRUE(gameOver->activeSelf());
    ASSERT_FALSE(plane->gameObject()->activeSelf());
    game->ReviveAirplane();
    Step();
    EXPECT_EQ(game->timesRevived, revivesLeft);
    EXPECT_FALSE(game->dead);
    EXPECT_FALSE(gameOver->activeSelf());
    EXPECT_TRUE(plane->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(plane->health, 140.0f);
  }
}

TEST_F(GameTest, LeavingAPausedRunStillReachesTheNextScene) {
  BuildRun();
  Time::SetTimeScale(0.0f);
  game->LoadScene("Menu");
  Step(72);  // the 1.1 s transition runs on a clock the load set going again
  EXPECT_EQ(engine.activeSceneName(), "Menu");
}

}  // namespace
