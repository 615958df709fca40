// The files the build made into the asset folder, checked against the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AssetFiles.h"
#include "content/kit/AssetCatalog.h"

namespace {

std::string FileOf(const std::string& path, std::string_view ext) {
  return std::string(SKYFRAY_BUILD_ASSET_DIR) + "/" + path + std::string(ext);
}

float Rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0;
  count = std::min(count, s.size() - std::min(from, s.size()));
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return count ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
}

float Mean(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += v;
  return s.empty() ? 0.0f : static_cast<float>(sum / s.size());
}

float Peak(const std::vector<float>& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

}  // namespace

TEST(GeneratedAssets, EverySpriteIsAnRgbaPngOfItsSize) {
  for (const auto& s : AssetCatalog::Sprites()) {
    auto png = assetfiles::ReadPng(FileOf(s.path, AssetCatalog::kSpriteExtension));
    ASSERT_TRUE(png.has_value()) << "missing or not a PNG: " << s.path;
    EXPECT_EQ(png->width, static_cast<uint32_t>(s.stripWidth())) << s.path;
    EXPECT_EQ(png->height, static_cast<uint32_t>(s.height)) << s.path;
    EXPECT_EQ(png->colorType, 6) << s.path << " is not RGBA";
    EXPECT_EQ(png->bitDepth, 8) << s.path;
  }
}

TEST(GeneratedAssets, EverySoundIsAudibleMonoPcmOfTheExpectedLength) {
  for (const auto& c : AssetCatalog::Sounds()) {
    auto wav = assetfiles::ReadWav(FileOf(c.path, AssetCatalog::kAudioExtension));
    ASSERT_TRUE(wav.has_value()) << "missing or not 16-bit mono PCM: " << c.path;
    EXPECT_EQ(wav->rate, 44100) << c.path;
    EXPECT_GE(wav->Seconds(), c.minSeconds) << c.path;
    EXPECT_LE(wav->Seconds(), c.maxSeconds) << c.path;
    EXPECT_GT(Peak(wav->samples), 0.2f) << c.path << " is nearly silent";
    EXPECT_GT(Rms(wav->samples, 0, wav->samples.size()), 0.02f) << c.path << " is nearly silent";
    EXPECT_LT(Peak(wav->samples), 0.999f) << c.path << " clips";
    EXPECT_LT(std::fabs(Mean(wav->samples)), 0.01f) << c.path << " has a DC offset";
  }
}

TEST(GeneratedAssets, RadioLinesAreBandLimitedLikeARadio) {
  // Most of a radio line's energy lies below 4 kHz: compare the signal with its sample-to-sample
  // differences, which weigh high frequencies (a flat spectrum gives a ratio near 1.4).
  for (const std::string& path : AssetCatalog::Group("RadioEnemyDeath")) {
    auto wav = assetfiles::ReadWav(FileOf(path, AssetCatalog::kAudioExtension));
    ASSERT_TRUE(wav.has_value()) << path;
    std::vector<float> diff(wav->samples.size() - 1);
    for (size_t i = 0; i + 1 < wav->samples.size(); ++i) diff[i] = wav->samples[i + 1] - wav->samples[i];
    float ratio = Rms(diff, 0, diff.size()) / Rms(wav->samples, 0, wav->samples.size());
    EXPECT_LT(ratio, 0.6f) << path;
  }
}

TEST(GeneratedAssets, MusicLoopsRunOnIntoTheirStart) {
  for (const auto& c : AssetCatalog::Music()) {
    auto wav = assetfiles::ReadWav(FileOf(c.path, AssetCatalog::kAudioExtension));
    ASSERT_TRUE(wav.has_value()) << c.path;
    const auto& s = wav->samples;
    EXPECT_GE(wav->Seconds(), c.minSeconds) << c.path;
    EXPECT_LE(wav->Seconds(), c.maxSeconds) << c.path;
    ASSERT_GT(s.size(), 44100u);
    EXPECT_LT(std::fabs(Mean(s)), 0.01f) << c.path << " has a DC offset";
    // No click at the loop point: the jump from the last sample to the first is no bigger than
    // the steps the music takes anyway (a drum may well start on the downbeat).
    float jump = std::fabs(s.back() - s.front());
    float largestStep = 0;
    for (size_t i = 0; i + 1 < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i + 1] - s[i]));
    EXPECT_LE(jump, largestStep) << c.path;
    // No fade at either end: the loudness just before the loop point matches the loudness
    // just after it.
    size_t window = 4410;
    float end = Rms(s, s.size() - window, window), start = Rms(s, 0, window);
    EXPECT_GT(end, 0.03f) << c.path << " fades out";
    EXPECT_GT(start, 0.03f) << c.path << " fades in";
    EXPECT_LT(std::max(end, start) / std::min(end, start), 4.0f) << c.path;
  }
}
