/*
 * Builds small WAV files under a temporary asset root and checks how clips are loaded, shared,
 * refused and made from raw samples. The asset root, the folder list and the clip cache are shared
 * by the whole process, so the fixture sets all three up before each test and clears them again
 * afterwards. File tests write a WAV first and then load it by a resource path without its
 * extension. The last test needs no files and runs without the fixture.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/engine/Assets.h"

namespace {

namespace fs = std::filesystem;

// A 16-bit PCM WAV of `frames` frames of a constant value.
void WriteWav(const fs::path& path, int channels, int rate, int frames, int16_t value) {
  fs::create_directories(path.parent_path());
  std::vector<int16_t> samples(static_cast<size_t>(frames * channels), value);
  auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  // Values go out in the machine's own byte order, so the header is right on little-endian hosts,
  // which is what WAV expects.
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first eight bytes: 36 bytes of header plus the data. 11025
  // mono frames make 22050 data bytes, so 22086 is written.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: mono at 22050 Hz gives 44100 and 2.
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class AudioClipFiles : public testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = Assets::root();
    // The process id keeps test programs running side by side out of each other's files.
    root_ = fs::temp_directory_path() / ("skyfray_clips_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    Assets::SetRoot(root_.string());
    Assets::SetFolders({"Sounds", "Music"});
    AudioClip::ClearCache();
  }
  void TearDown() override {
    AudioClip::ClearCache();
    Assets::SetFolders({});
    Assets::SetRoot(oldRoot_);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string oldRoot_;
};

TEST_F(AudioClipFiles, LoadsAWavByResourcePathOnceWithItsLength) {
  // Half a second of mono at 22050 Hz: the clip format doubles the rate, not the length.
  WriteWav(root_ / "Sounds" / "shot.wav", 1, 22050, 11025, 1000);
  auto clip = AudioClip::Load("Sounds/shot");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "shot");
  EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
  EXPECT_EQ(clip->samples(), AudioClip::kFrequency / 2);
  // The same pointer comes back, so the second load shares the first clip.
  EXPECT_EQ(AudioClip::Load("Sounds/shot"), clip);

  WriteWav(root_ / "Music" / "theme.wav", 2, 44100, 44100 * 2, -500);
  auto music = AudioClip::Load("Music/theme");
  ASSERT_TRUE(music);
  EXPECT_FLOAT_EQ(music->length(), 2.0f);
  EXPECT_EQ(music->data()[0], -500);
}

TEST_F(AudioClipFiles, RefusesNamesThatCouldLeaveTheFolder) {
  // Files exist where each bad name would lead, so only the check can stop them.
  WriteWav(root_ / "x.wav", 1, 44100, 100, 1);
  WriteWav(root_ / "Sounds" / "a" / "b.wav", 1, 44100, 100, 1);
  WriteWav(root_ / "Sounds" / ".wav", 1, 44100, 100, 1);
  WriteWav(root_ / "Secret" / "x.wav", 1, 44100, 100, 1);
  // Three kinds of bad name: those that climb or nest, those with an empty folder or file part,
  // and a folder that SetUp did not list.
  for (const char* path : {"Sounds/../x", "Sounds/a/b", "Sounds/", "", "Sounds", "/x", "Secret/x", "Sounds/.."}) {
    EXPECT_EQ(AudioClip::Load(path), nullptr) << "'" << path << "'";
  }
}

TEST_F(AudioClipFiles, AMissingOrBrokenFileGivesNoClip) {
  EXPECT_EQ(AudioClip::Load("Sounds/nothing"), nullptr);
  fs::create_directories(root_ / "Sounds");
  std::ofstream(root_ / "Sounds" / "broken.wav") << "RIFF but not really";
  EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
  // A file that appears later loads then: failures are not remembered.
  WriteWav(root_ / "Sounds" / "nothing.wav", 1, 44100, 441, 7);
  EXPECT_TRUE(AudioClip::Load("Sounds/nothing"));
}

TEST(AudioClip, FromSamplesKeepsTheLengthAndRefusesBadLayouts) {
  std::vector<float> tone(4410, 0.25f);
  auto click = AudioClip::FromSamples("click", tone, 1, 44100);
  ASSERT_TRUE(click);
  EXPECT_NEAR(click->length(), 0.1f, 1e-6f);
  // 0.25 of full scale is 8191.75, so the margin of 2 allows for either rounding.
  EXPECT_NEAR(click->data()[0], 0.25f * 32767, 2);
  EXPECT_EQ(click->data()[0], click->data()[1]);  // mono is heard on both sides

  // One stereo frame far beyond full scale. Each side must stay at its own limit; a value that
  // wrapped round would change sign.
  std::vector<float> loud = {4.0f, -4.0f};
  auto clipped = AudioClip::FromSamples("loud", loud, 2, 44100);
  ASSERT_TRUE(clipped);
  EXPECT_GT(clipped->data()[0], 32000);
  EXPECT_LT(clipped->data()[1], -32000);

  // Three samples cannot fill whole stereo frames.
  EXPECT_EQ(AudioClip::FromSamples("odd", std::vector<float>(3, 0.0f), 2, 44100), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("rate", tone, 1, 0), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("surround", tone, 6, 44100), nullptr);
  // No samples at all is a valid clip of zero length, not a failure.
  auto empty = AudioClip::FromSamples("empty", {}, 1, 44100);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->length(), 0.0f);
}

}  // namespace
