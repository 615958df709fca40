#include <gtest/gtest.h>

#include "audio/fadeAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

namespace {

// A fade's first step runs at once with the last frame's time, then one step a frame: after
// k frames of a fade of d seconds the factor is (k + 1) / (60 d).
class FadeAudioTest : public EngineTest {
 protected:
  FadeAudioTest() {
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    GameObject* music = GameObject::Create("Music");
    source = music->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = 1.0f;
    fader = music->AddComponent<fadeAudio>();  // its fade on creation has no source yet: nothing
    fader->source = source;
    Step();
  }
  AudioSource* source = nullptr;
  fadeAudio* fader = nullptr;
};

TEST_F(FadeAudioTest, AFadeMovesTheVolumeLinearlyAndEndsExactlyOnTheTarget) {
  fader->Do(source, 1.0f, 0.25f);
  Step(29);
  EXPECT_NEAR(source->volume, 1.0f - 0.75f * 0.5f, 1e-3f);
  Step(40);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
}

TEST_F(FadeAudioTest, AFadeOfNoLengthChangesNothing) {
  for (float duration : {0.0f, -1.0f}) {
    source->volume = 0.7f;
    fader->Do(source, duration, 0.1f);
    Step(30);
    EXPECT_FLOAT_EQ(source->volume, 0.7f) << "duration " << duration;
  }
}

TEST_F(FadeAudioTest, DoInTheMiddleOfAFadeGoesOnFromTheVolumeReached) {
  fader->Do(source, 1.0f, 0.0f);
  Step(29);
  float reached = source->volume;
  EXPECT_NEAR(reached, 0.5f, 1e-3f);
  fader->Do(source, 1.0f, 1.0f);  // the first fade stops here
  Step(29);
  EXPECT_NEAR(source->volume, reached + (1.0f - reached) * 0.5f, 1e-3f);
  Step(40);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
}

TEST_F(FadeAudioTest, AFadeStandsStillWhileTheGameIsPaused) {
  fader->Do(source, 1.0f, 0.0f);
  Step(29);
  float reached = source->volume;
  Time::SetTimeScale(0.0f);
  Step(120);
  EXPECT_FLOAT_EQ(source->volume, reached);
  Time::SetTimeScale(1.0f);
  Step(31);  // one frame beyond the end: sixty sixtieths add up to a hair under one in float
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
}

TEST_F(FadeAudioTest, AFaderStartsItsOwnFadeWhenCreated) {
  const Template* t = engine.RegisterTemplate(Template{"Menu Music", [](GameObject& root) {
    auto* music = root.AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->volume = 0.0f;
    auto* f = root.AddComponent<fadeAudio>();
    f->source = music;
    f->duration = 2.0f;
    f->endVolume = 0.8f;
  }});
  GameObject* o = Instantiate(t);
  auto* music = o->GetComponent<AudioSource>();
  Step(59);
  EXPECT_NEAR(music->volume, 0.4f, 0.01f);
  Step(70);
  EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

class Controller : public Component {};

// A fade run by another component belongs to that component, and Do does not stop it.
TEST_F(FadeAudioTest, AFadeRunByAnotherComponentOutlivesDo) {
  auto* owner = GameObject::Create("Controller")->AddComponent<Controller>();
  owner->StartRoutine(fader->StartFade(source, 1.0f, 0.0f));
  fader->Do(source, 0.0f, 1.0f);  // stops the fader's own fades only
  Step(70);
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
}

}  // namespace
