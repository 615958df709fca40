/*
 * Checks that the component borrows one pool player for each activation of its object, and keeps
 * asking until there is a manager to lend one.
 */
#include <gtest/gtest.h>

#include "audio/PlaySoundOnAwake.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "support/RunTest.h"

namespace {

// A pool of four players to lend the sound.
class PlaySoundOnAwakeTest : public EngineTest {
 protected:
  PlaySoundOnAwakeTest() {
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    pool = BuildSoundPool(4);
    Step();
  }

  SoundPool pool;
};

TEST_F(PlaySoundOnAwakeTest, PlaysOncePerActivation) {
  GameObject* pickup = GameObject::Create("Pickup");
  auto* onAwake = pickup->AddComponent<PlaySoundOnAwake>();
  // 3 s is 180 frames and this test runs 23 more, so no player comes back and busy() counts the
  // plays.
  onAwake->sound = SoundOf({3.0f});
  Step(10);
  EXPECT_EQ(pool.busy(), 1);
  pickup->SetActive(false);
  Step(3);
  pickup->SetActive(true);
  Step(10);
  EXPECT_EQ(pool.busy(), 2);
}

TEST(PlaySoundOnAwakeAlone, WithoutAManagerItKeepsTryingAndPlaysWhenOneExists) {
  Engine engine;
  HeadlessRunner runner(engine);
  AudioSystem::Install(engine, AudioSystem::Output::Null);
  auto* onAwake = GameObject::Create("Pickup")->AddComponent<PlaySoundOnAwake>();
  onAwake->sound = SoundOf({3.0f});
  runner.Step(10);
  EXPECT_FALSE(onAwake->played);
  SoundPool pool = BuildSoundPool(2);
  runner.Step(2);
  EXPECT_TRUE(onAwake->played);
  EXPECT_EQ(pool.busy(), 1);
  // Ten more frames lend no second player: after the first success the attempts stop.
  runner.Step(10);
  EXPECT_EQ(pool.busy(), 1);
}

}  // namespace
