/*
 * Checks when a source counts as playing, where its clock stands and how many output channels are
 * taken, all on a silent output. Each test starts a source, runs frames of a sixtieth of a second
 * through the headless runner, and then reads the source and the audio system. Play state changes
 * at once with a call, while channels are handed out and given back as frames run, so a step often
 * comes before a channel count. The last two tests build their own engine, one with only two
 * channels and one with no audio system.
 */
#include "platform/audio/AudioSource.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Time.h"

namespace {

// A constant level is enough here, since these tests look at time and channels and never at the
// sound itself.
std::shared_ptr<AudioClip> Tone(float seconds, const char* name = "tone") {
  std::vector<float> samples(static_cast<size_t>(seconds * AudioClip::kFrequency), 0.2f);
  return AudioClip::FromSamples(name, samples, 1, AudioClip::kFrequency);
}

class AudioSourceTest : public testing::Test {
 protected:
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return source;
  }

  // The order of these members matters: the system and the runner are both built from the engine.
  // The engine owns the system, and the pointer only borrows it.
  Engine engine;
  AudioSystem* audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Null));
  HeadlessRunner runner{engine};
};

// A scale of 0 would freeze a clock on game time and 4 would end the clip early. All three must
// read 0.45 s, and be finished at 0.55 s of a 0.5 s clip.
TEST_F(AudioSourceTest, TheClipLengthEndsPlayOnRealTimeWhateverTheTimeScale) {
  for (float scale : {1.0f, 0.0f, 4.0f}) {
    Time::SetTimeScale(scale);
    AudioSource* source = MakeSource(Tone(0.5f));
    source->Play();
    runner.RunFor(0.45);
    EXPECT_TRUE(source->isPlaying()) << "time scale " << scale;
    EXPECT_NEAR(source->time(), 0.45f, 1e-4f) << "time scale " << scale;
    runner.RunFor(0.1);
    EXPECT_FALSE(source->isPlaying()) << "time scale " << scale;
  }
  runner.Step();
  EXPECT_EQ(audio->channelsInUse(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlayTimeAndUnPauseGoesOnFromThere) {
  AudioSource* source = MakeSource(Tone(0.5f));
  source->Play();
  runner.RunFor(0.2);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  runner.RunFor(1.0);
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  EXPECT_EQ(audio->channelsInUse(), 1);  // a paused sound keeps its channel

  source->UnPause();
  runner.RunFor(0.2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
  runner.RunFor(0.15);
  EXPECT_FALSE(source->isPlaying());

  // Pausing a source that plays nothing leaves nothing to unpause.
  source->Pause();
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());
}

// At double pitch 0.2 s of running covers 0.4 s of clip, and 0.3 s runs past its end. The loop has
// run 1.2 s by the last check, which is two rounds of 0.5 s and 0.2 s into the third.
TEST_F(AudioSourceTest, PitchChangesTheRateAndALoopWraps) {
  AudioSource* fast = MakeSource(Tone(0.5f));
  fast->pitch = 2.0f;
  AudioSource* looped = MakeSource(Tone(0.5f));
  looped->loop = true;
  fast->Play();
  looped->Play();
  runner.RunFor(0.2);
  EXPECT_NEAR(fast->time(), 0.4f, 1e-4f);
  runner.RunFor(0.1);
  EXPECT_FALSE(fast->isPlaying());
  runner.RunFor(0.9);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayOneShotOnABusySourcePlaysBesideTheClip) {
  AudioSource* source = MakeSource(Tone(1.0f));
  source->Play();
  runner.RunFor(0.2);
  source->PlayOneShot(Tone(0.5f, "click"));
  runner.Step();
  EXPECT_NEAR(source->time(), 0.2f + 1.0f / 60.0f, 1e-4f);  // not restarted
  EXPECT_EQ(audio->channelsInUse(), 2);

  // The shot began at 0.2 s and ends at 0.7 s. The clip now stands near 0.77 s of its 1 s, and
  // another 0.3 s finishes it too.
  runner.RunFor(0.55);  // the shot has ended, the clip plays on
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio->channelsInUse(), 1);
  runner.RunFor(0.3);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->channelsInUse(), 0);

  // A one-shot alone makes the source play; Stop ends clip and shots together.
  source->PlayOneShot(Tone(0.5f, "click"));
  EXPECT_TRUE(source->isPlaying());
  source->Play();
  source->PlayOneShot(Tone(0.5f, "click"));
  runner.Step();
  // The first shot, the clip and the second shot: Play did not cut off the shot already sounding.
  EXPECT_EQ(audio->channelsInUse(), 3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  runner.Step();
  EXPECT_EQ(audio->channelsInUse(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndAnInactiveSourceIsSilent) {
  AudioSource* source = MakeSource(Tone(1.0f));
  source->Play();
  runner.RunFor(0.5);
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);

  // Deactivating ends the sound at once, and both ways of playing are ignored until the object is
  // active again.
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->PlayOneShot(Tone(0.1f));
  EXPECT_FALSE(source->isPlaying());
  runner.Step();
  EXPECT_EQ(audio->channelsInUse(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheObjectIsActivated) {
  GameObject* object = GameObject::Create("jingle");
  // The object is inactive while the source is added and given its clip, so activation finds the
  // clip in place.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = Tone(0.3f);
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  runner.RunFor(0.4);
  EXPECT_FALSE(source->isPlaying());
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ADestroyedSourceGivesItsChannelBack) {
  AudioSource* source = MakeSource(Tone(2.0f));
  // A looping sound never ends by itself, so only the destruction can free the channel.
  source->loop = true;
  source->Play();
  runner.Step();
  EXPECT_EQ(audio->channelsInUse(), 1);
  Destroy(source->gameObject());
  runner.Step();
  EXPECT_EQ(audio->channelsInUse(), 0);
  runner.Step();  // the system no longer holds the removed source
}

// Three sounds share two channels. The third counts as playing and its clock runs from Play, so
// when the 0.2 s sound ends it joins in at its current time and not at its beginning.
TEST(AudioSourceChannels, SoundsBeyondTheChannelsKeepTimeAndTakeAFreedChannel) {
  Engine engine;
  AudioSystem* audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Null, 2));
  HeadlessRunner runner(engine);
  std::vector<AudioSource*> sources;
  for (float length : {0.2f, 1.0f, 1.0f}) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = Tone(length);
    s->Play();
    sources.push_back(s);
  }
  runner.Step();
  EXPECT_EQ(audio->channelsInUse(), 2);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  runner.RunFor(0.3);
  EXPECT_FALSE(sources[0]->isPlaying());
  EXPECT_EQ(audio->channelsInUse(), 2);  // the third took the first one's channel
  EXPECT_NEAR(sources[2]->time(), 0.3f + 1.0f / 60.0f, 1e-4f);
}

// With no system to drive the source, the calls and the frames must still go through without a
// crash.
TEST(AudioSourceWithoutSystem, PlaysNothingButDoesNotFail) {
  Engine engine;
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->clip = Tone(0.1f);
  source->Play();
  HeadlessRunner runner(engine);
  runner.Step(3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
