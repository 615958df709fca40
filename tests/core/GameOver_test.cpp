// The game-over results: counted up from zero after a second, to the exact run values, with
// the counting sound; the leave controls and the panels behind the screen.
#include <gtest/gtest.h>

#include "audio/fadeAudio.h"
#include "core/Game.h"
#include "core/GameOver.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "support/RunTest.h"

namespace {

class GameOverTest : public RunTest {
 protected:
  void BuildWithScreen() {
    BuildRun([this] {
      over = gameOver->AddComponent<GameOver>();
      auto text = [this](const char* name) { return GameObject::Create(name, gameOver->transform())->AddComponent<Text>(); };
      over->scoreText = text("Score");
      over->coinsText = text("Coins");
      over->enemiesDestroyed = text("Enemies");
      over->countingUp = SoundOf({2.0f});
      over->gameOverImpact = SoundOf({0.7f});
      over->textLerpSpeed = 0.1f;
      over->continueGO = GameObject::Create("Continue", gameOver->transform());
      stage = GameObject::Create("Choose Stage");
      stage->SetActive(false);
      over->coveredPanels.push_back(stage);
      GameObject* music = GameObject::Create("Music");
      source = music->AddComponent<AudioSource>();
      source->volume = 0.6f;
      auto* fader = music->AddComponent<fadeAudio>();
      fader->source = source;
      fader->startFade = false;
      game->gameMusic = fader;
    });
  }
  std::string Shown() const {
    return over->scoreText->text + " " + over->coinsText->text + " " + over->enemiesDestroyed->text;
  }
  GameOver* over = nullptr;
  GameObject* stage = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(GameOverTest, TheCountUpWaitsASecondThenEasesToTheExactRunValues) {
  BuildWithScreen();
  game->score = 1234;
  game->coins = 77;
  game->enemiesDestroyed = 9;
  over->textLerpSpeed = 0.01f;  // slow enough to be short of the values when the clip ends
  KillPlane();
  ASSERT_TRUE(gameOver->activeSelf());
  over->DoSTart();
  EXPECT_EQ(Shown(), "0 0 0");
  Step(58);
  EXPECT_EQ(Shown(), "0 0 0");
  EXPECT_FALSE(Playing(over->countingUp));
  EXPECT_NEAR(source->volume, 0.1f, 0.01f);  // the music dimmed over half a second

  Step(4);
  EXPECT_TRUE(Playing(over->countingUp));
  EXPECT_NE(Shown(), "0 0 0");
  EXPECT_NE(Shown(), "1234 77 9");  // still on its way
  Step(115);  // the clip's two seconds are nearly over
  EXPECT_NE(over->scoreText->text, "1234");
  Step(5);
  EXPECT_EQ(Shown(), "1234 77 9");
}

TEST_F(GameOverTest, CountersShowTheNearestWholeNumberTiesToEven) {
  BuildWithScreen();
  game->score = 5;  // eased from 0 at a factor of 0.5: 2.5 first, then 3.75
  over->textLerpSpeed = 0.5f;
  KillPlane();
  over->DoSTart();
  for (int frame = 0; frame < 70 && over->scoreText->text == "0"; ++frame) Step();
  EXPECT_EQ(over->scoreText->text, "2");
  Step();
  EXPECT_EQ(over->scoreText->text, "4");
}

TEST_F(GameOverTest, TheScreenKeepsItsContinueControlsAndPutsTheStageChoiceAwayWhileUp) {
  BuildWithScreen();
  stage->SetActive(true);  // the pause between stages is up when the airplane falls
  KillPlane();
  EXPECT_TRUE(over->continueGO->activeSelf());
  EXPECT_FALSE(stage->activeSelf());
  Step(10);
  EXPECT_FALSE(stage->activeSelf());

  game->ReviveAirplane();
  Step();
  EXPECT_FALSE(over->continueGO->activeSelf());
  EXPECT_TRUE(stage->activeSelf());  // the pause goes on where it was

  // Opened while the screen is up, it waits behind it.
  stage->SetActive(false);
  KillPlane();
  stage->SetActive(true);
  Step();
  EXPECT_FALSE(stage->activeSelf());
  game->ReviveAirplane();
  EXPECT_TRUE(stage->activeSelf());
}

TEST_F(GameOverTest, WithoutAControllerDisplayDoesNothing) {
  BuildWithScreen();
  KillPlane();
  Destroy(game->gameObject());
  Step();
  over->Display();
  Step(200);
  EXPECT_EQ(Shown(), "0 0 0");
  EXPECT_FALSE(Playing(over->countingUp));
}

}  // namespace
