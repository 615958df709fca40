/*
 * Checks the volume, distance and pan formulas against tables of worked values, then the mixer
 * that applies decibel volumes through a tree of groups. The tables include the limits and the NaN
 * or infinite inputs, where a plain formula would give no usable gain. The mixer test goes from
 * slider to decibels to group gain, as a volume setting does.
 */
#include "platform/audio/AudioMath.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The curve is 20 times log10 of the slider, so 0.5 gives about -6.02. It reaches -80 at 0.0001,
// and everything lower, negative or NaN stays at that floor.
TEST(AudioMath, VolumeSliderMapsToDecibels) {
  struct Case {
    float slider;
    float db;
  };
  const Case cases[] = {
      {1.0f, 0.0f},      {0.5f, -6.0206f}, {0.1f, -20.0f},  {0.001f, -60.0f},
      {0.0001f, -80.0f}, {0.0f, -80.0f},   {-1.0f, -80.0f}, {kNaN, -80.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AudioMath::SliderToDecibels(c.slider), c.db, 1e-3f) << "slider " << c.slider;
  }
}

// By formula -80 dB would still be a gain of 0.0001. The 1e-5 margin is finer than that, so the
// test passes only if -80 is cut to zero while -79.9 is not.
TEST(AudioMath, DecibelsToGainIsSilentAtMinus80AndBelow) {
  struct Case {
    float db;
    float gain;
  };
  const Case cases[] = {
      {0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-79.9f, 1.0116e-4f},
      {-80.0f, 0.0f}, {-120.0f, 0.0f},  {-kInf, 0.0f},  {kNaN, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AudioMath::DecibelsToGain(c.db), c.gain, 1e-5f) << c.db << " dB";
  }
}

// Beyond the minimum the gain is the minimum divided by the distance, so 1 / 2 gives 0.5.
TEST(AudioMath, DistanceAttenuationTable) {
  struct Case {
    float distance, minDistance, maxDistance, gain;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 10.0f, 1.0f},    // on the listener
      {1.0f, 1.0f, 10.0f, 1.0f},    // up to the minimum: full volume
      {2.0f, 1.0f, 10.0f, 0.5f},    // inverse distance beyond it
      {10.0f, 1.0f, 10.0f, 0.1f},   // at the maximum
      {100.0f, 1.0f, 10.0f, 0.1f},  // no further fading past the maximum
      {15.0f, 5.0f, 2.0f, 1.0f},    // a maximum below the minimum: no fading at all
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AudioMath::DistanceGain(c.distance, c.minDistance, c.maxDistance), c.gain, 1e-6f)
        << "distance " << c.distance << " in [" << c.minDistance << ", " << c.maxDistance << "]";
  }
}

// Pan is the share of the offset's length that lies along the listener's right: (-3, 4, 0) is 5
// long, so -3 / 5 gives -0.6. A zero offset has no direction and must come out centred.
TEST(AudioMath, PanBySideOfTheListener) {
  const glm::vec3 right(1, 0, 0);
  struct Case {
    glm::vec3 offset;
    float pan;
  };
  const Case cases[] = {
      {{5, 0, 0}, 1.0f},   {{-5, 0, 0}, -1.0f},        {{0, 5, 0}, 0.0f},
      {{0, 0, 0}, 0.0f},   {{10, 0, 10}, 0.70710678f},  // a camera 10 behind the plane
      {{-3, 4, 0}, -0.6f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AudioMath::PanFor(c.offset, right), c.pan, 1e-5f)
        << c.offset.x << "," << c.offset.y << "," << c.offset.z;
  }
  // A listener turned round hears the sides swapped.
  EXPECT_NEAR(AudioMath::PanFor({5, 0, 0}, {-1, 0, 0}), -1.0f, 1e-6f);
}

// The near side keeps full gain and the far side loses the size of the pan, so 0.5 leaves 0.5 on
// the left. A pan of 3 counts as 1, and NaN as centred.
TEST(AudioMath, PanTurnsDownTheFarSideOnly) {
  struct Case {
    float pan, left, right;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f},    {1.0f, 0.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f},
      {-0.25f, 1.0f, 0.75f}, {3.0f, 0.0f, 1.0f}, {kNaN, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    AudioMath::StereoGains g = AudioMath::PanToGains(c.pan);
    EXPECT_FLOAT_EQ(g.left, c.left) << "pan " << c.pan;
    EXPECT_FLOAT_EQ(g.right, c.right) << "pan " << c.pan;
  }
}

TEST(AudioMixer, ExposedVolumesSetGroupGainsThroughTheirParents) {
  auto mixer = std::make_shared<AudioMixer>();
  auto master = mixer->AddGroup("Master");
  auto music = mixer->AddGroup("Music", master);
  auto sfx = mixer->AddGroup("SFX", master);
  // No parent is passed here, and the parent check below shows that the group keeps the one it
  // had.
  EXPECT_EQ(mixer->AddGroup("Music"), music);  // a name taken gives that group
  mixer->Expose("Master Volume", master);
  mixer->Expose("Music Volume", music);
  mixer->Expose("SFX Volume", sfx);
  EXPECT_EQ(mixer->FindGroup("SFX"), sfx);
  EXPECT_EQ(music->parent(), master);

  // What the volume slider does at half way.
  ASSERT_TRUE(mixer->SetFloat("Music Volume", AudioMath::SliderToDecibels(0.5f)));
  EXPECT_NEAR(music->gain(), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(sfx->gain(), 1.0f);

  // -20 dB is a gain of 0.1. Music has its own 0.5 as well, so it ends at 0.05, while SFX gets 0.1
  // from the master alone.
  ASSERT_TRUE(mixer->SetFloat("Master Volume", -20.0f));
  EXPECT_NEAR(music->gain(), 0.05f, 1e-5f);
  EXPECT_NEAR(sfx->gain(), 0.1f, 1e-5f);

  // The slider at 0 gives minus infinity by the plain formula: silence, read back as −80.
  ASSERT_TRUE(mixer->SetFloat("SFX Volume", 20.0f * std::log10(0.0f)));
  float db = 0.0f;
  ASSERT_TRUE(mixer->GetFloat("SFX Volume", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_EQ(sfx->gain(), 0.0f);

  // A name that was never exposed is reported by the return value.
  EXPECT_FALSE(mixer->SetFloat("Musik Volume", 0.0f));
  EXPECT_FALSE(mixer->GetFloat("Musik Volume", db));
}

}  // namespace
