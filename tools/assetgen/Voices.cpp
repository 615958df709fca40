// Radio voice lines: espeak-ng speech pushed through a radio: band-limited, driven, with hiss,
// crackle and a squelch at each end. Without espeak-ng each line becomes a babble of formant
// bursts of about the length the words would take, so the radio still sounds like a radio.
#include <cmath>
#include <cstdio>

#include "Dsp.h"
#include "Producers.h"
#include "Speech.h"

using namespace dsp;

namespace {

// Linear resampling to the effect rate.
std::vector<float> Resample(const Signal& in) {
  if (in.rate == Signal::kRate) return in.samples;
  double ratio = static_cast<double>(in.rate) / Signal::kRate;
  size_t n = static_cast<size_t>(in.samples.size() / ratio);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    double pos = i * ratio;
    size_t k = static_cast<size_t>(pos);
    float f = static_cast<float>(pos - k);
    float a = in.samples[std::min(k, in.samples.size() - 1)], b = in.samples[std::min(k + 1, in.samples.size() - 1)];
    out[i] = a + (b - a) * f;
  }
  return out;
}

// Speech-like bursts: syllables of filtered buzz with moving formants.
std::vector<float> Babble(Rng& rng, const std::string& text, float pitch) {
  float seconds = std::clamp(0.065f * static_cast<float>(text.size()), 0.8f, 4.5f);
  int n = Samples(seconds);
  std::vector<float> out(static_cast<size_t>(n));
  Biquad f1, f2;
  Osc glottis;
  float syl = 0, sylLen = 0.15f, f1hz = 600, f2hz = 1400;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    if (t >= syl + sylLen) {
      syl = t;
      sylLen = rng.Range(0.09f, 0.22f);
      f1hz = rng.Range(350, 850);
      f2hz = rng.Range(900, 2300);
      f1.Set(Biquad::Type::BandPass, f1hz, 5);
      f2.Set(Biquad::Type::BandPass, f2hz, 6);
    }
    float u = (t - syl) / sylLen;
    float env = std::sin(std::clamp(u, 0.0f, 1.0f) * 3.14159f);
    float dt = glottis.Step(pitch * (1.1f - 0.2f * t / seconds));
    float src = Saw(glottis.phase, dt) + rng.Signed() * 0.2f;
    out[static_cast<size_t>(i)] = (f1.Process(src) * 1.4f + f2.Process(src)) * env;
  }
  return out;
}

Signal RadioChain(std::vector<float> voice, Rng& rng) {
  Normalize(voice, 0.9f);
  float lead = 0.09f, tail = 0.12f;
  int pre = Samples(lead), post = Samples(tail);
  std::vector<float> s(voice.size() + static_cast<size_t>(pre + post), 0.0f);
  std::copy(voice.begin(), voice.end(), s.begin() + pre);
  Biquad hp1(Biquad::Type::HighPass, 320, 0.7f), hp2(Biquad::Type::HighPass, 320, 0.7f);
  Biquad lp1(Biquad::Type::LowPass, 3000, 0.7f), lp2(Biquad::Type::LowPass, 3000, 0.7f);
  Biquad honk(Biquad::Type::Peak, 1700, 1.2f, 6.0f);
  Biquad hissBand(Biquad::Type::BandPass, 2500, 0.6f);
  // After the drive, band-limit again: a radio speaker has no highs.
  Biquad out1(Biquad::Type::LowPass, 3800, 0.7f), out2(Biquad::Type::LowPass, 3800, 0.7f), outHp(Biquad::Type::HighPass, 250, 0.7f);
  float total = static_cast<float>(s.size()) / kRate;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float v = lp2.Process(lp1.Process(hp2.Process(hp1.Process(s[i]))));
    v = honk.Process(v);
    v = SoftClip(v * 1.6f, 3.0f) * 0.8f;
    // Hiss all through, louder in the squelch at each end.
    float squelch = (t < lead ? 1.0f - t / lead * 0.7f : 0.0f) + (t > total - tail ? (t - (total - tail)) / tail : 0.0f);
    float hiss = hissBand.Process(rng.Signed()) * (0.05f + 0.5f * squelch);
    float crackle = rng.Float() < 0.0006f ? rng.Signed() * 0.4f : 0.0f;
    s[i] = outHp.Process(out2.Process(out1.Process(v + hiss + crackle)));
  }
  Signal out;
  out.samples = std::move(s);
  Fades(out.samples, 0.003f, 0.02f);
  Normalize(out.samples, 0.8f);
  return out;
}

struct Caller {
  Speech::Voice voice;
  float babblePitch;
};

// Different people talk on each channel: wingmen for kills and deaths, control for waves and
// idle talk.
Caller CallerFor(const std::string& group, size_t index) {
  static const Caller wingmen[] = {{{"en-us+m3", 175, 45}, 120}, {{"en-gb+m1", 168, 40}, 110}, {{"en-us+m7", 180, 55}, 135}};
  static const Caller control[] = {{{"en-gb-x-rp+m4", 160, 35}, 100}, {{"en-us+f2", 170, 60}, 210}};
  if (group == "RadioWaveStart" || group == "RadioIdle") return control[index % 2];
  return wingmen[index % 3];
}

}  // namespace

void RegisterVoices(Producers& p) {
  for (const AssetCatalog::Clip& c : AssetCatalog::Sounds()) {
    if (c.text.empty()) continue;
    std::string path = c.path;
    p.Sound(path, [path](SoundJob& j) {
      size_t digits = path.find_last_not_of("0123456789");
      size_t index = static_cast<size_t>(std::atoi(path.c_str() + digits + 1));
      Caller who = CallerFor(j.clip.group, index);
      std::vector<float> voice;
      std::string tag = path.substr(path.find('/') + 1);
      if (auto spoken = j.speech.Say(j.clip.text, who.voice, tag)) {
        voice = Resample(*spoken);
        TrimTail(voice, 0.002f);
      }
      if (voice.size() < static_cast<size_t>(Samples(0.3f))) voice = Babble(j.rng, j.clip.text, who.babblePitch);
      return RadioChain(std::move(voice), j.rng);
    });
  }
}
