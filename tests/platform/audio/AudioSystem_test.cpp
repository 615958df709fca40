/*
 * Checks what the audio system sends to its output: gain, pan, pitch, pauses and starts on each
 * channel. Most tests swap the output for a recorder, run a frame so that the source settings
 * reach it, and read the record. The device tests go through SDL instead, choosing its driver by
 * environment variable before the system is installed. One names a driver that does not exist to
 * force the silent fallback, and the other has SDL write the sound to a file, which is then
 * measured for loudness and frequency.
 */
#include "platform/audio/AudioSystem.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/engine/Mathf.h"

namespace {

namespace fs = std::filesystem;

// An output that remembers what reached each channel.
class RecordingBackend : public AudioBackend {
 public:
  // The last state sent to one channel, with a count of starts so that a restart can be told from
  // a sound that simply went on.
  struct Channel {
    bool playing = false;
    bool paused = false;
    int starts = 0;
    double startSeconds = 0.0;
    ChannelMix mix;
  };
  // The list belongs to the test and is only referred to here, so it must outlive the backend. Its
  // size is also the number of channels the system is offered.
  explicit RecordingBackend(std::vector<Channel>& channels) : channels_(channels) { channels_.resize(8); }
  const char* name() const override { return "recording"; }
  int channelCount() const override { return static_cast<int>(channels_.size()); }
  void Start(int c, std::shared_ptr<const AudioClip>, double startSeconds, bool, const ChannelMix& mix) override {
    // A start replaces the whole record, pause included, and carries over only the count.
    channels_[c] = Channel{true, false, channels_[c].starts + 1, startSeconds, mix};
  }
  void Halt(int c) override { channels_[c].playing = false; }
  void SetPaused(int c, bool paused) override { channels_[c].paused = paused; }
  void SetMix(int c, const ChannelMix& mix) override { channels_[c].mix = mix; }

 private:
  std::vector<Channel>& channels_;
};

// Without a frequency the clip is a constant level. With one it is a sine wave whose peak is the
// amplitude.
std::shared_ptr<AudioClip> Tone(float seconds, float frequency = 0.0f, float amplitude = 0.2f) {
  std::vector<float> samples(static_cast<size_t>(seconds * AudioClip::kFrequency));
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / AudioClip::kFrequency;
    samples[i] = frequency > 0.0f ? amplitude * std::sin(2.0f * Mathf::kPi * frequency * t) : amplitude;
  }
  return AudioClip::FromSamples("tone", samples, 1, AudioClip::kFrequency);
}

class AudioMixTest : public testing::Test {
 protected:
  AudioSource* MakeSource(glm::vec3 position) {
    GameObject* object = GameObject::Create("speaker");
    object->transform()->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Tone(2.0f);
    return source;
  }
  void AddListener(glm::vec3 position) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->SetPosition(position);
    camera->AddComponent<AudioListener>();
  }

  // Declared before the engine so that it is destroyed after it: the engine owns the system, whose
  // backend writes into this list.
  std::vector<RecordingBackend::Channel> out;
  Engine engine;
  AudioSystem* audio = engine.AddSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingBackend>(out)));
  HeadlessRunner runner{engine};
};

// -6.0206 dB halves the gain, so a volume of 0.5 comes out as 0.25 with the master still at full.
TEST_F(AudioMixTest, GainIsSourceVolumeTimesGroupsAndMinus80IsSilence) {
  AudioSource* source = MakeSource({0, 0, 0});
  source->volume = 0.5f;
  auto master = audio->mixer()->AddGroup("Master");
  auto sfx = audio->mixer()->AddGroup("SFX", master);
  audio->mixer()->Expose("Master Volume", master);
  audio->mixer()->Expose("SFX Volume", sfx);
  source->outputAudioMixerGroup = sfx;
  audio->mixer()->SetFloat("SFX Volume", -6.0206f);
  source->Play();
  runner.Step();
  // The first source played gets channel 0, and the tests below rely on channels following the
  // order of the Play calls.
  ASSERT_TRUE(out[0].playing);
  EXPECT_NEAR(out[0].mix.gain, 0.25f, 1e-4f);

  audio->mixer()->SetFloat("Master Volume", -80.0f);
  runner.Step();
  EXPECT_EQ(out[0].mix.gain, 0.0f);
  EXPECT_TRUE(out[0].playing);  // silent, not stopped: its clock runs on
}

TEST_F(AudioMixTest, PositionalSoundsFadeWithDistanceAndPanBySide) {
  AddListener({0, 0, -10});
  AudioSource* flat = MakeSource({10, 0, 0});
  AudioSource* right = MakeSource({10, 0, 0});
  right->spatialBlend = 1.0f;
  // The sources are about 14.1 from the listener. A maximum well beyond that keeps the fade from
  // stopping early.
  right->maxDistance = 100.0f;
  AudioSource* halfLeft = MakeSource({-10, 0, 0});
  halfLeft->spatialBlend = 0.5f;
  halfLeft->maxDistance = 100.0f;
  for (AudioSource* s : {flat, right, halfLeft}) s->Play();
  runner.Step();

  // The listener is 10 back and the sources 10 to the side, so the distance is the root of 200 and
  // the sideways share is about 0.71. Full blend gives a gain of about 0.07 and leaves 0.29 on the
  // far side. Half blend goes half way from the flat sound: a gain of about 0.54 and 0.65 on the
  // far side.
  const float distance = std::sqrt(200.0f);
  const float side = 10.0f / distance;
  EXPECT_FLOAT_EQ(out[0].mix.gain, 1.0f);
  EXPECT_FLOAT_EQ(out[0].mix.left, 1.0f);
  EXPECT_FLOAT_EQ(out[0].mix.right, 1.0f);
  EXPECT_NEAR(out[1].mix.gain, 1.0f / distance, 1e-5f);
  EXPECT_NEAR(out[1].mix.left, 1.0f - side, 1e-5f);
  EXPECT_FLOAT_EQ(out[1].mix.right, 1.0f);
  EXPECT_NEAR(out[2].mix.gain, 0.5f + 0.5f / distance, 1e-5f);
  EXPECT_FLOAT_EQ(out[2].mix.left, 1.0f);
  EXPECT_NEAR(out[2].mix.right, 1.0f - 0.5f * side, 1e-5f);

  // The sound follows its object.
  right->transform()->SetPosition({0, 0, -9});
  // Now one unit straight ahead of the listener, so neither distance nor side takes anything away.
  runner.Step();
  EXPECT_FLOAT_EQ(out[1].mix.gain, 1.0f);
  EXPECT_FLOAT_EQ(out[1].mix.left, 1.0f);
}

TEST_F(AudioMixTest, PausePitchRestartAndSeekReachTheChannel) {
  AudioSource* source = MakeSource({0, 0, 0});
  source->pitch = 1.5f;
  source->Play();
  runner.Step();
  EXPECT_EQ(out[0].starts, 1);
  EXPECT_FLOAT_EQ(out[0].mix.pitch, 1.5f);
  // Far out of range on purpose: the channel must be given 4 instead. It also shows that a new
  // pitch reaches a paused sound.
  source->pitch = 100.0f;
  source->Pause();
  runner.Step();
  EXPECT_TRUE(out[0].paused);
  EXPECT_FLOAT_EQ(out[0].mix.pitch, 4.0f);
  source->UnPause();
  runner.Step();
  EXPECT_FALSE(out[0].paused);

  // A seek reaches the output as a new start at the given second, which is why the count rises
  // although Play was not called.
  source->SetTime(1.25f);
  runner.Step();
  EXPECT_EQ(out[0].starts, 2);
  EXPECT_NEAR(out[0].startSeconds, 1.25, 1e-6);
  source->Play();
  runner.Step();
  EXPECT_EQ(out[0].starts, 3);
  EXPECT_EQ(out[0].startSeconds, 0.0);
}

TEST(AudioDevice, NoDeviceFallsBackToSilenceWithOneLogLine) {
  // SDL reads this variable when it opens audio, so it has to be set before the system is
  // installed.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  int warnings = 0;
  // The sink refers to a local counter, so the earlier sink must be put back before this test
  // returns.
  Log::Sink previous = Log::SetSink([&warnings](Log::Level level, std::string_view) {
    if (level >= Log::Level::Warning) ++warnings;
  });
  {
    // The inner block destroys the engine while the counting sink is still in place, so a warning
    // during shutdown would be counted too.
    Engine engine;
    AudioSystem* audio = AudioSystem::Install(engine, AudioSystem::Output::Device);
    EXPECT_FALSE(audio->usingDevice());
    EXPECT_STREQ(audio->outputName(), "null");
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = Tone(0.1f);
    source->Play();
    HeadlessRunner runner(engine);
    // Twice the clip's length: the source must end on time although no device is consuming it.
    runner.RunFor(0.2);
    EXPECT_FALSE(source->isPlaying());
  }
  Log::SetSink(previous);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(warnings, 1);
}

// Zero crossings of one channel over its loud stretch, as a frequency.
struct Heard {
  int peak = 0;
  double frequency = 0.0;
  bool sidesEqual = true;
};

// The samples alternate left and right, so the index moves by two and stays on the left side. The
// peak and the comparison of sides cover the whole recording, the frequency only the loud part.
Heard Listen(const std::vector<int16_t>& pcm) {
  Heard h;
  // Beginning past the end means that a recording with nothing loud leaves first above last, and
  // the function returns a frequency of 0 without dividing by zero.
  size_t first = pcm.size(), last = 0;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    int v = std::abs(static_cast<int>(pcm[i]));
    h.peak = std::max(h.peak, v);
    h.sidesEqual = h.sidesEqual && pcm[i] == pcm[i + 1];
    // The threshold keeps the silence before and after the tone out of the measured time.
    if (v > 1000) {
      first = std::min(first, i);
      last = i;
    }
  }
  if (first >= last) return h;
  int crossings = 0;
  for (size_t i = first + 2; i <= last; i += 2) {
    if ((pcm[i - 2] < 0) != (pcm[i] < 0)) ++crossings;
  }
  // The indices count both sides, so half their difference is the number of frames: 22050 apart is
  // 11025 frames, or 0.25 s at 44100 Hz.
  double seconds = static_cast<double>(last - first) / 2.0 / AudioClip::kFrequency;
  // A sine changes sign twice in each cycle, so 441 crossings in 0.25 s make 882 Hz.
  h.frequency = crossings / 2.0 / seconds;
  return h;
}

TEST(AudioDevice, DiskDriverHearsASynthesisedClipAtItsPitch) {
  fs::path file = fs::temp_directory_path() / ("skyfray_disk_audio_" + std::to_string(::getpid()) + ".raw");
  fs::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  // Kept outside the block so that the skip happens only after the engine is gone and the
  // environment is restored.
  bool opened = false;
  {
    Engine engine;
    AudioSystem* audio = AudioSystem::Install(engine, AudioSystem::Output::Device);
    opened = audio->usingDevice();
    if (opened) {
      HeadlessRunner runner(engine);
      auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
      source->clip = Tone(0.5f, 441.0f, 0.5f);
      source->pitch = 2.0f;  // heard at 882 Hz for a quarter of a second
      source->Play();
      // The disk driver writes at the pace of real time; give it the clip and some silence.
      for (int i = 0; i < 30; ++i) {
        runner.Step();
        // Thirty frames of 16 ms take about half a second, twice what the quarter-second sound
        // needs.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
    }
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  if (!opened) {
    fs::remove(file);
    GTEST_SKIP() << "SDL audio did not open with the disk driver";
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> pcm;
  int16_t sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) pcm.push_back(sample);
  // Removed before the checks, because a failed assertion returns at once and would leave the file
  // behind.
  fs::remove(file);

  ASSERT_FALSE(pcm.empty());
  Heard heard = Listen(pcm);
  // An amplitude of 0.5 peaks near 16384, and the two bounds leave room on either side.
  EXPECT_GT(heard.peak, 12000);  // half of full scale at full volume
  EXPECT_LT(heard.peak, 20000);
  EXPECT_TRUE(heard.sidesEqual);  // a flat sound sits in the middle
  // The margin allows for the rough edges of the loud part but is far too narrow for 441 Hz, which
  // is what would be heard if the pitch were ignored.
  EXPECT_NEAR(heard.frequency, 882.0, 45.0);
}

}  // namespace
