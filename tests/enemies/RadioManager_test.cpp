// The radio chatter: on only with "Radar" equipped; lines never share a voice clip, a kill's
// remark waits for a free clip and no more than the cap of them wait; distress calls fill the
// window after a death, which a revive resets to seven seconds.
#include "enemies/RadioManager.h"

#include <algorithm>
#include <functional>
#include <string>

#include "support/RunTest.h"
#include "core/Airplane.h"
#include "core/SavedProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"

namespace {

// Clicks of 0.2 s and voices of 1 s: a transmission holds its clip for 0.1 + 0.8 s.
Sound Lines(const std::string& name, float length = 1.0f) {
  // One clip per kind of line makes the choice certain, and its name tells which kind is reserved.
  Sound s;
  s.sounds.push_back(Tone(length, name));
  return s;
}

class RadioManagerTest : public RunTest {
 protected:
  // Saves the equipped list before the run is built, so the radio finds it on waking. `configure`
  // runs last in the scene builder and can override the fields set above it, still before the
  // radio wakes.
  void BuildRadio(const std::string& equipped, const std::function<void(RadioManager&)>& configure = {}) {
    Settings::SetString(SavedProgress::kEquippedPowerups, equipped);
    BuildRun([this, configure] {
      GameObject* o = GameObject::Create("Radio");
      radio = o->AddComponent<RadioManager>();
      radio->deathSounds = Lines("death");
      radio->waveStartSounds = Lines("wave");
      radio->playerDeathSounds = Lines("mayday");
      radio->randomSounds = Lines("idle");
      radio->radioStart = Lines("open", 0.2f);
      radio->radioEnd = Lines("close", 0.2f);
      radio->communicationSource = AddSource(o, "Clicks");
      radio->radioSource = AddSource(o, "Voice");
      if (configure) configure(*radio);
    });
  }

  static AudioSource* AddSource(GameObject* parent, const char* name) {
    auto* source = GameObject::Create(name, parent->transform())->AddComponent<AudioSource>();
    // With play on awake off, isPlaying is true just when the radio itself started a sound.
    source->playOnAwake = false;
    return source;
  }

  // True while the clip's name is among those reserved; a clip leaves the list when its line ends,
  // which the timed checks below rely on.
  bool InUse(const std::string& clip) const {
    const auto& used = radio->alreadyUsedSounds;
    return std::count(used.begin(), used.end(), clip) > 0;
  }

  // The added half rounds to the nearest frame, so 0.9 s is 54 frames even if the float product
  // falls just short.
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

  RadioManager* radio = nullptr;
};

struct EquipCase {
  const char* name;
  const char* equipped;
  bool on;
};

class RadioEquipTest : public RadioManagerTest, public testing::WithParamInterface<EquipCase> {};

TEST_P(RadioEquipTest, PlaysOnlyWithRadarEquipped) {
  const EquipCase& c = GetParam();
  BuildRadio(c.equipped);
  EXPECT_EQ(RadioManager::instance.get(), radio);
  EXPECT_EQ(radio->canPlaySounds, c.on);
  bool heard = false;
  auto listen = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // Sampled every frame, because a short click could start and end between two checks.
      Step();
      heard = heard || radio->radioSource->isPlaying() || radio->communicationSource->isPlaying();
    }
  };
  listen(30);
  radio->StartWave();
  radio->EnemyDeath();
  listen(30);
  // Death is the last of the triggers, after idle time, a wave and a kill, so a radio that is off
  // has to ignore them all.
  plane->health = 0.0f;
  listen(60);
  EXPECT_EQ(heard, c.on);
  EXPECT_EQ(radio->alreadyUsedSounds.empty(), !c.on);
}

INSTANTIATE_TEST_SUITE_P(Stores, RadioEquipTest,
                         testing::Values(EquipCase{"Radar", "Radar, ", true},
                                         EquipCase{"RadarAmongOthers", "Shield, Radar, Nitro, ", true},
                                         EquipCase{"Nothing", "", false}, EquipCase{"OtherPowerups", "Shield, Nitro, ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadioManagerTest, ASecondKillWaitsForTheOnlyClipAndTheWaitingOnesAreCapped) {
  BuildRadio("Radar, ", [](RadioManager& r) { r.maxWaitingDeathLines = 2; });
  radio->EnemyDeath();
  EXPECT_TRUE(InUse("death"));
  radio->EnemyDeath();
  radio->EnemyDeath();
  // The first kill is speaking, so it does not count as waiting; the two after it do.
  EXPECT_EQ(radio->waitingDeathLines(), 2);
  radio->EnemyDeath();  // past the cap: this kill gets no remark
  EXPECT_EQ(radio->waitingDeathLines(), 2);

  // Each line holds the clip 0.9 s; the waiting ones take it in turn and play in full.
  Seconds(1.0f);
  // Lines run from 0 to 0.9, 0.9 to 1.8 and 1.8 to 2.7 s; the checks at 1.0, 1.9 and 2.8 s fall
  // just after each handover.
  EXPECT_EQ(radio->waitingDeathLines(), 1);
  EXPECT_TRUE(InUse("death"));
  Seconds(0.9f);
  EXPECT_EQ(radio->waitingDeathLines(), 0);
  EXPECT_TRUE(InUse("death"));
  Seconds(0.9f);
  EXPECT_FALSE(InUse("death")) << "three lines played; the fourth kill was dropped";
  EXPECT_EQ(std::count(radio->alreadyUsedSounds.begin(), radio->alreadyUsedSounds.end(), "idle"), 1)
      << "idle talk ran alongside, one line at a time";
}

TEST_F(RadioManagerTest, DeathBringsDistressCallsForTheWindowAndAReviveResetsIt) {
  BuildRadio("Radar, ");
  Seconds(0.5f);
  EXPECT_TRUE(radio->playingRandomSound);
  EXPECT_EQ(radio->seconds, 5.0f) << "not configured on: the data's window";

  // At exactly 1 the radio neither chats nor calls for help.
  Seconds(1.0f);
  plane->health = 1.0f;
  // Longer than the 0.9 s a line holds, so idle talk begun before the drop in health has ended.
  Seconds(1.5f);
  EXPECT_FALSE(radio->playingRandomSound);
  EXPECT_EQ(radio->seconds, 5.0f);

  plane->health = 0.0f;
  Step();
  EXPECT_TRUE(InUse("mayday"));
  EXPECT_EQ(radio->radioSource->pitch, 1.0f) << "distress calls are at the voices' own pitch";
  radio->EnemyDeath();
  EXPECT_FALSE(InUse("death")) << "no remark on a kill while the player is down";
  radio->StartWave();
  EXPECT_TRUE(InUse("wave")) << "a wave still gets its call";

  // Past the five-second window. A call begun just before it closed may hold its clip 0.9 s
  // longer, which the next second covers.
  Seconds(5.5f);
  EXPECT_LE(radio->seconds, 0.0f);
  Seconds(1.0f);
  EXPECT_FALSE(InUse("mayday")) << "no call starts after the window";
  EXPECT_FALSE(InUse("idle"));

  radio->Reset();
  EXPECT_EQ(radio->seconds, 7.0f);
  plane->health = 100.0f;
  Step();
  EXPECT_TRUE(InUse("idle")) << "chatter resumes after the revive";
}

TEST_F(RadioManagerTest, ConfiguredOnGivesTheFirstWindowSevenSecondsButTheStoreStillDecides) {
  // The flag set here is read on waking to choose the window, 7 instead of 5, and then overwritten
  // from the empty equipped list.
  BuildRadio("", [](RadioManager& r) { r.canPlaySounds = true; });
  EXPECT_EQ(radio->seconds, 7.0f);
  EXPECT_FALSE(radio->canPlaySounds);
  radio->Reset();
  EXPECT_EQ(radio->seconds, 7.0f);
}

}  // namespace
