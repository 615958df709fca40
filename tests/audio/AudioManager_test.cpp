/*
 * Drives a pool of sound players through its manager, frame by frame, and checks which player
 * takes a request, where it plays and when it comes back. Each test asks the manager for sounds,
 * advances game time with Step, then looks at the players, their sources and their homes. The step
 * counts rest on sixty frames to a second of game time, so a 0.5 s clip ends on the thirtieth
 * step. Requests go to the first idle player in the list, so a sound played alone is looked for on
 * player 0.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/SoundPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/RunTest.h"

namespace {

// A pool of four players; player i's home is at (i, 0, 0).
class SoundPoolTest : public EngineTest {
 protected:
  SoundPoolTest() {
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    pool = BuildSoundPool(4);
    Step();
  }

  AudioManager& manager() { return *pool.manager; }
  SoundPlayer& player(int i) { return *pool.players[static_cast<size_t>(i)]; }
  AudioSource& source(int i) { return *player(i).sound; }
  // Both halves are needed: a player may be under another parent, or under its own home but moved
  // away from it. The comparison is exact, so coming home has to set the local position to zero,
  // not merely near it.
  bool AtHome(int i) {
    return player(i).transform()->parent() == pool.homes[static_cast<size_t>(i)] &&
           player(i).transform()->localPosition() == glm::vec3(0.0f);
  }
  // The player now holding `sound`'s clip, or −1.
  int Holding(const Sound& sound) {
    // Only the first clip is compared, so the sound must have one, and a clip held by several
    // players gives the lowest index.
    for (int i = 0; i < 4; ++i) {
      if (player(i).isPlaying && source(i).clip == sound.sounds[0]) return i;
    }
    return -1;
  }

  SoundPool pool;
};

TEST_F(SoundPoolTest, NSoundsInOneFrameAllPlayTheNextIsDroppedUntilAPlayerComesBack) {
  Sound a = SoundOf({1.0f}), b = SoundOf({0.5f}), c = SoundOf({1.0f}), d = SoundOf({1.0f});
  for (const Sound* s : {&a, &b, &c, &d}) manager().PlaySound(*s);
  EXPECT_EQ(pool.busy(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(source(i).isPlaying()) << "player " << i;

  Sound extra = SoundOf({0.2f});
  manager().PlaySound(extra);
  EXPECT_EQ(Holding(extra), -1);
  EXPECT_EQ(Holding(a), 0);
  EXPECT_EQ(Holding(b), 1);
  EXPECT_EQ(Holding(d), 3);

  // The shortest is back after its length in game time, and the next request takes it.
  Step(29);
  // 29 frames are 0.483 s, just short of b's 0.5 s; the thirtieth frame brings player 1 back.
  EXPECT_TRUE(player(1).isPlaying);
  Step();
  // The request dropped earlier was not kept waiting: the freed player stays idle until extra is
  // asked for again.
  EXPECT_FALSE(player(1).isPlaying);
  manager().PlaySound(extra);
  EXPECT_EQ(Holding(extra), 1);
}

TEST_F(SoundPoolTest, TheFirstIdlePlayerInListOrderIsChosen) {
  Sound shortSound = SoundOf({0.1f}), longSound = SoundOf({2.0f});
  for (int round = 0; round < 3; ++round) {
    manager().PlaySound(shortSound);
    EXPECT_EQ(Holding(shortSound), 0) << "a lone sound, round " << round;
    // The 0.1 s clip needs six frames, so ten return player 0 before the next round. A pool that
    // took its players in turn would fail in round 1.
    Step(10);
  }
  manager().PlaySound(longSound);   // 0
  manager().PlaySound(shortSound);  // 1
  manager().PlaySound(longSound);   // 2
  // Six frames end only the short sound. Players 1 and 3 are now both idle while 0 and 2 still
  // hold the 2 s clip, so the next request tells list order from any other choice.
  Step(6);
  EXPECT_FALSE(player(1).isPlaying);
  manager().PlaySound(shortSound);
  EXPECT_EQ(Holding(shortSound), 1);
}

TEST_F(SoundPoolTest, NothingToPlayTakesNoPlayer) {
  Sound empty;
  manager().PlaySound(empty);
  Sound withNull;
  // The list is not empty here, but its one entry holds no clip.
  withNull.sounds.push_back(nullptr);
  manager().PlaySound(withNull);
  manager().PlaySoundNotRandomized(SoundOf({0.5f}), 1);  // no clip at that index
  manager().PlaySoundNotRandomized(SoundOf({0.5f}), -1);
  EXPECT_EQ(pool.busy(), 0);
}

TEST_F(SoundPoolTest, APlaceGivenIsWhereTheSoundStartsAndThePlayerComesHomeAfter) {
  GameObject* shooter = GameObject::Create("Shooter");
  shooter->transform()->SetPosition(glm::vec3(5.0f, 5.0f, 0.0f));
  Sound s = SoundOf({0.5f}, 0.4f);
  manager().PlaySound(s, shooter->transform());
  EXPECT_EQ(player(0).transform()->position(), glm::vec3(5.0f, 5.0f, 0.0f));
  shooter->transform()->SetPosition(glm::vec3(-3.0f, 0.0f, 0.0f));
  Step(10);
  EXPECT_EQ(player(0).transform()->position(), glm::vec3(5.0f, 5.0f, 0.0f));  // not attached
  // 10 + 20 frames make the clip's 0.5 s. Coming home also clears the clip, so an idle source
  // holds on to nothing.
  Step(20);
  EXPECT_FALSE(player(0).isPlaying);
  EXPECT_FALSE(source(0).clip);
  EXPECT_TRUE(AtHome(0));

  manager().PlaySound(s, nullptr);  // none: at home
  EXPECT_TRUE(AtHome(0));
}

TEST_F(SoundPoolTest, AfterAPlayTheVolumeIsResetButTheSpatialSettingsStay) {
  Sound positional = SoundOf({0.2f}, 0.3f);
  positional.spatialBlend = 0.8f;
  positional.minDistance = 2.0f;
  positional.maxDistance = 40.0f;
  manager().PlaySound(positional);
  EXPECT_FLOAT_EQ(source(0).volume, 0.3f);
  EXPECT_FLOAT_EQ(source(0).spatialBlend, 0.8f);
  // 0.2 s is twelve frames. The player must be back before the checks below, which look at what a
  // finished play leaves on its source.
  Step(12);
  ASSERT_FALSE(player(0).isPlaying);
  EXPECT_FLOAT_EQ(source(0).volume, 1.0f);
  EXPECT_FLOAT_EQ(source(0).spatialBlend, 0.8f);
  EXPECT_FLOAT_EQ(source(0).minDistance, 2.0f);
  EXPECT_FLOAT_EQ(source(0).maxDistance, 40.0f);

  // The not-randomised form sets clip and volume only: it inherits the rest.
  Sound streak = SoundOf({0.2f, 0.3f, 0.4f}, 0.6f);
  manager().PlaySoundNotRandomized(streak, 2);
  EXPECT_EQ(source(0).clip, streak.sounds[2]);
  EXPECT_FLOAT_EQ(source(0).volume, 0.6f);
  EXPECT_FLOAT_EQ(source(0).spatialBlend, 0.8f);
  EXPECT_FLOAT_EQ(source(0).minDistance, 2.0f);
  EXPECT_FLOAT_EQ(source(0).maxDistance, 40.0f);
  // The third clip lasts 0.4 s, or 24 frames. Still playing after 23 shows that the loan is timed
  // by the clip chosen, not by the first one, which would have ended after 12.
  Step(23);
  EXPECT_TRUE(player(0).isPlaying);
  Step();
  EXPECT_FALSE(player(0).isPlaying);
}

TEST_F(SoundPoolTest, WhileTheGameIsPausedLentPlayersStayLentAndThePoolRunsOut) {
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 4; ++i) manager().PlaySound(SoundOf({0.25f}));
  // 600 frames would be ten seconds, forty times the clip's length, but at time scale 0 no game
  // time passes and no loan runs out.
  Step(600);
  EXPECT_EQ(pool.busy(), 4);
  Sound late = SoundOf({0.25f});
  manager().PlaySound(late);
  EXPECT_EQ(Holding(late), -1);

  Time::SetTimeScale(1.0f);
  // With time running again, the full 0.25 s is still to come: 15 frames.
  Step(15);
  EXPECT_EQ(pool.busy(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(AtHome(i)) << "player " << i;
}

TEST_F(SoundPoolTest, ASoundAttachedToAnObjectFollowsItUntilItsTimeIsUp) {
  GameObject* plane = GameObject::Create("Plane");
  plane->transform()->SetPosition(glm::vec3(2.0f, 1.0f, 0.0f));
  Sound s = SoundOf({0.5f});
  manager()._PlaySound(s, 1.0f, plane->transform(), 1.0f, 500.0f, true);
  EXPECT_EQ(player(0).transform()->position(), glm::vec3(2.0f, 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(source(0).spatialBlend, 1.0f);
  // 29 moves, then one more frame to complete the 0.5 s. The object moves before each step and the
  // player must be at the new place after that same step, so a follow lagging by a frame fails. On
  // the last pass x is 2.0 + 2.9 = 4.9.
  for (int i = 1; i < 30; ++i) {
    plane->transform()->SetPosition(glm::vec3(2.0f + 0.1f * static_cast<float>(i), 1.0f, 0.0f));
    Step();
    ASSERT_TRUE(player(0).isPlaying);
    ASSERT_NEAR(player(0).transform()->position().x, 2.0f + 0.1f * static_cast<float>(i), 1e-5f) << "frame " << i;
  }
  Step();
  EXPECT_FALSE(player(0).isPlaying);
  EXPECT_TRUE(AtHome(0));
  Step(5);
  EXPECT_TRUE(AtHome(0));  // and stays there: the follow ended with the sound
}

// The object a sound follows may go before the clip ends; the player comes home, free.
TEST_F(SoundPoolTest, APlayerWhoseObjectGoesMidClipComesHomeFree) {
  enum class Goes { Destroyed, Deactivated, ParentDeactivated, DestroyedWithParent };
  for (Goes how : {Goes::Destroyed, Goes::Deactivated, Goes::ParentDeactivated, Goes::DestroyedWithParent}) {
    // The Ref lets the end of the loop ask whether the carrier still exists, which it does not
    // when the case itself destroyed it.
    Ref<GameObject> carrier(GameObject::Create("Carrier"));
    GameObject* enemy = GameObject::Create("Enemy", carrier->transform());
    enemy->transform()->SetPosition(glm::vec3(7.0f, 3.0f, 0.0f));
    Sound s = SoundOf({2.0f});
    manager()._PlaySound(s, 1.0f, enemy->transform(), 1.0f, 500.0f, true);
    // Getting player 0 again in each case also shows that the case before gave it back.
    ASSERT_EQ(Holding(s), 0);
    Step(10);
    switch (how) {
      case Goes::Destroyed: Destroy(enemy); break;
      case Goes::Deactivated: enemy->SetActive(false); break;
      case Goes::ParentDeactivated: carrier->SetActive(false); break;
      case Goes::DestroyedWithParent: Destroy(carrier.get()); break;
    }
    // Only 12 of the clip's 120 frames have passed by now, so a player that is home came back
    // because its object went, not because the sound ended.
    Step(2);
    int which = static_cast<int>(how);
    EXPECT_FALSE(player(0).isPlaying) << "case " << which;
    EXPECT_TRUE(AtHome(0)) << "case " << which;
    // A player left beneath a deactivated parent would be inactive itself and could not serve the
    // next request.
    EXPECT_TRUE(player(0).gameObject()->activeInHierarchy()) << "case " << which;
    EXPECT_FALSE(source(0).isPlaying()) << "case " << which;

    // Free for the next request, which plays and returns as usual.
    Sound next = SoundOf({0.1f});
    manager().PlaySound(next);
    EXPECT_EQ(Holding(next), 0) << "case " << which;
    // 0.1 s is six frames; the seventh is to spare.
    Step(7);
    EXPECT_EQ(pool.busy(), 0) << "case " << which;
    if (carrier) Destroy(carrier.get());
    Step();
  }
}

}  // namespace
