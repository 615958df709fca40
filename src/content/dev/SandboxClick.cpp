#include "content/dev/SandboxClick.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "content/kit/AssetCatalog.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Mathf.h"

namespace SandboxClick {

namespace {
constexpr const char* kAssetPath = "Sounds/UiClick";
}  // namespace

std::shared_ptr<AudioClip> Clip() {
  // Looked for first, so that a missing folder gives the synthesised click without a warning.
  auto file = Assets::Resolve(kAssetPath, AssetCatalog::kAudioExtension);
  std::error_code ec;
  if (file && std::filesystem::is_regular_file(*file, ec)) {
    if (auto clip = AudioClip::Load(kAssetPath)) return clip;
  }
  return Synthesise();
}

std::shared_ptr<AudioClip> Synthesise() {
  constexpr int kRate = AudioClip::kFrequency;
  constexpr float kSeconds = 0.04f;
  const int frames = static_cast<int>(kSeconds * kRate);
  std::vector<float> samples(static_cast<size_t>(frames));
  // Noise from a fixed little generator: the game's own random stream is left alone, so a
  // seeded run plays the same whether or not anyone clicks.
  uint32_t state = 0x9e3779b9u;
  float phase = 0.0f;
  for (int i = 0; i < frames; ++i) {
    float t = static_cast<float>(i) / kRate;
    state = state * 1664525u + 1013904223u;
    float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    float pitch = 2400.0f - 14000.0f * t;  // 2.4 kHz falling to 1.8 kHz
    phase += 2.0f * Mathf::kPi * pitch / kRate;
    float tone = std::sin(phase) * std::exp(-t / 0.012f);
    float burst = noise * std::exp(-t / 0.003f);
    samples[static_cast<size_t>(i)] = 0.55f * tone + 0.35f * burst;
  }
  return AudioClip::FromSamples("SandboxClick", samples, 1, kRate);
}

}  // namespace SandboxClick
