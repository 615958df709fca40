/*
 * Turns WAV files and float samples into clips of one 16-bit format, whose channel count and rate
 * are AudioClip's constants. Both ways in go through ConvertToClipFormat, and return null after
 * logging when they fail. Load also shares its results through a cache keyed by resource path,
 * which ClearCache empties; clips made from samples stay out of it.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/engine/Assets.h"
#include "platform/log/Log.h"

namespace {

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  return clips;
}

// Converts raw samples of any SDL format to the clip format. SDL_AudioCVT rather than an
// audio stream: the stream's resampler drops its filter tail, which would shorten clips.
bool ConvertToClipFormat(SDL_AudioFormat format, int channels, int frequency, const uint8_t* bytes, size_t size,
                         std::vector<int16_t>& out, std::string& error) {
  out.clear();
  if (size == 0) return true;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), frequency, AUDIO_S16SYS, AudioClip::kChannels,
                        AudioClip::kFrequency) < 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL counts bytes in an int and converts in place, in a buffer len_mult times the input. With a
  // len_mult of 4, inputs above 536870911 bytes are refused.
  if (size > static_cast<size_t>(INT32_MAX / std::max(cvt.len_mult, 1))) {
    error = "too long";
    return false;
  }
  std::vector<uint8_t> buffer(size * static_cast<size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), bytes, size);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(size);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return false;
  }
  size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : size;
  size_t frameBytes = sizeof(int16_t) * AudioClip::kChannels;
  // Integer division drops a trailing partial frame: with two channels a frame is 4 bytes, so 10
  // bytes yield 2 frames, or 4 samples.
  out.resize(converted / frameBytes * AudioClip::kChannels);
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  auto& clips = cache();
  if (auto it = clips.find(resourcePath); it != clips.end()) return it->second;

  std::optional<std::string> file = Assets::Resolve(resourcePath, ".wav");
  if (!file) {
    Log::Warning("audio clip '" + std::string(resourcePath) + "' refused: not a resource path");
    return nullptr;
  }
  SDL_AudioSpec spec;
  Uint8* bytes = nullptr;
  Uint32 size = 0;
  if (!SDL_LoadWAV(file->c_str(), &spec, &bytes, &size)) {
    Log::Warning("audio clip " + *file + ": " + SDL_GetError());
    return nullptr;
  }
  std::vector<int16_t> data;
  std::string error;
  bool ok = ConvertToClipFormat(spec.format, spec.channels, spec.freq, bytes, size, data, error);
  // The conversion worked on its own copy, so SDL's buffer is released here for success and
  // failure alike.
  SDL_FreeWAV(bytes);
  if (!ok) {
    Log::Warning("audio clip " + *file + ": cannot convert: " + error);
    return nullptr;
  }
  // The clip's name is the last part of its path, as content and the network know it.
  std::string name(resourcePath.substr(resourcePath.find('/') + 1));
  auto clip = std::make_shared<AudioClip>(std::move(name), std::move(data));
  // Only successes are remembered; a path that failed is tried again on the next Load.
  clips.emplace(std::string(resourcePath), clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int frequency) {
  // The channel test comes first, so the modulo never divides by zero.
  if ((channels != 1 && channels != 2) || frequency <= 0 || samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("audio clip " + name + ": samples need 1 or 2 channels, whole frames and a positive rate");
    return nullptr;
  }
  std::vector<float> clamped(samples.begin(), samples.end());
  // NaN and infinities become silence; clamp alone would pass a NaN through.
  for (float& s : clamped) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  std::vector<int16_t> data;
  std::string error;
  if (!ConvertToClipFormat(AUDIO_F32SYS, channels, frequency, reinterpret_cast<const uint8_t*>(clamped.data()),
                           clamped.size() * sizeof(float), data, error)) {
    Log::Error("audio clip " + name + ": cannot convert: " + error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(data));
}

// Clips still held elsewhere live on, but a later Load of their path reads the file again into a
// new clip.
void AudioClip::ClearCache() { cache().clear(); }
