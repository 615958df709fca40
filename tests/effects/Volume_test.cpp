// A volume slider: the stored position comes back, the mixer gets 20·log10 of it with 0 as
// silence rather than −∞, and a damaged store is brought into the slider's range.
#include "effects/Volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Slider.h"
#include "support/EngineTest.h"

namespace {

class VolumeTest : public EngineTest {
 protected:
  VolumeTest() {
    Settings::UseInMemory();
    mixer->Expose("Music Volume", mixer->AddGroup("Music"));
    mixer->Expose("Radio Volume", mixer->AddGroup("Radio"));
  }

  // The slider is made first, so the Volume's creation sees it, as in a built scene.
  Volume* Build(const std::string& key, float min = 0.0f, float max = 1.0f) {
    std::string scene = "Scene " + std::to_string(++scenes);
    engine.RegisterScene(scene, [=, this] {
      GameObject* o = GameObject::Create("Slider");
      slider = o->AddComponent<Slider>();
      slider->SetMinValue(min);
      slider->SetMaxValue(max);
      volume = o->AddComponent<Volume>();
      volume->mixer = mixer;
      volume->slider = slider;
      if (!key.empty()) volume->audioMixerVolume = key;
    });
    engine.LoadSceneNow(scene);
    Step();
    return volume;
  }

  float Db(const char* parameter) const {
    float db = 123.0f;
    EXPECT_TRUE(mixer->GetFloat(parameter, db));
    return db;
  }

  std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
  Slider* slider = nullptr;
  Volume* volume = nullptr;
  int scenes = 0;
};

TEST_F(VolumeTest, TheSliderValueIsAppliedAsDecibelsAndStoredAsItIs) {
  struct Case {
    float value, db;
  };
  Build("");  // the default key
  EXPECT_EQ(volume->audioMixerVolume, "Music");
  EXPECT_EQ(Settings::GetFloat("Music", -1.0f), 1.0f) << "creation writes the setting at once";
  for (Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f}, Case{0.0f, -80.0f}}) {
    slider->SetValue(c.value);
    volume->setVolume();
    EXPECT_NEAR(Db("Music Volume"), c.db, 1e-3) << c.value;
    EXPECT_EQ(Settings::GetFloat("Music", -1.0f), c.value) << "the position, not the decibels";
  }
}

TEST_F(VolumeTest, AStoredValueComesBackAndADamagedOneIsClampedIntoTheRange) {
  struct Case {
    float stored, shown, db;
  };
  for (Case c : {Case{0.25f, 0.25f, -12.041f}, Case{-3.0f, 0.0f, -80.0f}, Case{9.0f, 1.0f, 0.0f},
                 Case{std::nanf(""), 1.0f, 0.0f}}) {
    Settings::SetFloat("Radio", c.stored);
    Build("Radio");
    EXPECT_EQ(slider->value(), c.shown) << c.stored;
    EXPECT_NEAR(Db("Radio Volume"), c.db, 1e-3) << c.stored;
    EXPECT_FALSE(std::isnan(Db("Radio Volume")));
    EXPECT_EQ(Settings::GetFloat("Radio"), c.shown) << "the repaired value is stored";
  }
  // A slider whose range stops short of silence keeps its floor.
  Settings::SetFloat("Radio", 0.0f);
  Build("Radio", 0.2f, 1.0f);
  EXPECT_EQ(slider->value(), 0.2f);
  EXPECT_NEAR(Db("Radio Volume"), -13.979f, 1e-3);
}

}  // namespace
