/*
 * Calls the receiver's sound handler directly with bad and extreme arguments, then looks at the
 * sound pool to see whether anything played and with what values. Audio goes to a null output, and
 * the receiver sits on the same object as the pool's manager.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/SoundPlayer.h"
#include "online/NetworkedSoundReceiver.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "support/RunTest.h"

namespace {

class NetworkedSoundReceiverTest : public EngineTest {
 protected:
  NetworkedSoundReceiverTest() {
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    // With a single player in the pool, a sound that starts can only be in players[0], which is
    // where Source() looks.
    pool = BuildSoundPool(1);
    receiver = pool.manager->gameObject()->AddComponent<NetworkedSoundReceiver>();
    Step();
  }
  AudioSource* Source() { return pool.players[0]->sound.get(); }

  SoundPool pool;
  NetworkedSoundReceiver* receiver = nullptr;
};

TEST_F(NetworkedSoundReceiverTest, SoundsWithNumbersThatAreNotFiniteAreNotPlayed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    // Each row spoils one number and keeps the other three valid, so every field's check is tested
    // by itself.
    float volume, blend, minDistance, maxDistance;
  } cases[] = {{nan, 0, 1, 500}, {1, inf, 1, 500}, {1, 0, -inf, 500}, {1, 0, 1, nan}};
  for (const Case& c : cases) {
    receiver->PlayNetworkedSound("PistolShot", c.volume, c.blend, 99, c.minDistance, c.maxDistance, false);
    EXPECT_EQ(pool.busy(), 0);
  }
  receiver->PlayNetworkedSound("NoSuchClip", 1, 0, 99, 1, 500, false);
  EXPECT_EQ(pool.busy(), 0);
}

TEST_F(NetworkedSoundReceiverTest, NumbersOutOfRangeAreClampedIntoIt) {
  // The minimum distance drops from 5000 to 1000, and the maximum of -1 rises to 1000 as well, so
  // it never ends up below the minimum.
  receiver->PlayNetworkedSound("PistolShot", 40.0f, -2.0f, 99, 5000.0f, -1.0f, false);
  ASSERT_EQ(pool.busy(), 1);
  AudioSource* s = Source();
  EXPECT_EQ(s->volume, 1.0f);
  EXPECT_EQ(s->spatialBlend, 0.0f);
  EXPECT_EQ(s->minDistance, 1000.0f);
  EXPECT_EQ(s->maxDistance, 1000.0f);
}

}  // namespace
