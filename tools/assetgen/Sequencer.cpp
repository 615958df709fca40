/*
 * Turns a song of beat-timed notes into a finished loop. Render walks the tracks note by note, has
 * Voice synthesise each one into a scratch buffer, and adds it into a dry mix and a reverb send,
 * both exactly one loop long. Writes past the end wrap to the start, which is what makes the loop
 * continuous. The send then goes through one reverb shared by all tracks, and the two mixes are
 * summed, soft-clipped and normalised. One random generator runs through all the notes in order,
 * so the noise a note gets depends on the seed and on the notes before it.
 */
#include "Sequencer.h"

#include <cmath>

#include "Dsp.h"

using namespace dsp;

namespace {

using Instrument = Sequencer::Instrument;

// Renders one note into `out` (starting at index 0); returns nothing, `out` sized by caller.
void Voice(Instrument ins, float hz, float hold, float vel, Rng& rng, std::vector<float>& out) {
  // Oscillators and filters are built inside each case, so every note starts from fresh state and
  // shares nothing but rng with the others. The pitched voices shape themselves by `hold`, while
  // most drums ignore both hold and hz and run on fixed decays.
  size_t n = out.size();
  switch (ins) {
    case Instrument::PulseLead: {
      Osc o, lfo, pwm;
      OnePole lp;
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        lfo.Step(5.5f);
        pwm.Step(0.7f);
        // Vibrato waits 0.15 s, then deepens to 1.2% over the next quarter second: at t = 0.275
        // the factor is 0.5, and from t = 0.4 it is 1. Short notes therefore stay steady.
        float vib = t > 0.15f ? 0.012f * std::min(1.0f, (t - 0.15f) * 4) * Sine(lfo.phase) : 0;
        float dt = o.Step(hz * (1 + vib));
        float v = Pulse(o.phase, dt, 0.3f + 0.12f * Sine(pwm.phase));
        out[i] = lp.LowPass(v, 5000) * Adsr(t, 0.008f, 0.12f, 0.65f, 0.12f, hold) * vel;
      }
      break;
    }
    case Instrument::SawLead: {
      Osc a, b, lfo;
      Biquad lp;
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        lfo.Step(5.0f);
        float vib = t > 0.2f ? 0.01f * Sine(lfo.phase) : 0;
        // The two saws sit 0.4% above and below the note, so they beat against each other: at 440
        // Hz they differ by about 3.5 Hz.
        float da = a.Step(hz * 1.004f * (1 + vib)), db = b.Step(hz * 0.996f * (1 + vib));
        // Coefficients are refreshed every 32 samples to save work. Sample 0 passes the test, so
        // the default-built filter is set before its first Process.
        if (i % 32 == 0) lp.Set(Biquad::Type::LowPass, 900 + 3200 * Decay(t, 0.25f, 0.02f) + 600, 1.1f);
        float v = (Saw(a.phase, da) + Saw(b.phase, db)) * 0.5f;
        out[i] = lp.Process(v) * Adsr(t, 0.02f, 0.2f, 0.75f, 0.2f, hold) * vel;
      }
      break;
    }
    case Instrument::Bass: {
      Osc o;
      Biquad lp;
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        float dt = o.Step(hz);
        if (i % 32 == 0) lp.Set(Biquad::Type::LowPass, 250 + 900 * Decay(t, 0.08f, 0.002f), 1.4f);
        float v = Saw(o.phase, dt) * 0.6f + Sine(o.phase) * 0.7f;
        out[i] = lp.Process(v) * Adsr(t, 0.004f, 0.12f, 0.7f, 0.05f, hold) * vel;
      }
      break;
    }
    case Instrument::Pad: {
      Osc a, b, c;
      Biquad lp(Biquad::Type::LowPass, 1400, 0.7f);
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        // The third oscillator runs an octave up, slightly sharp, and is mixed in at 0.4 below.
        float da = a.Step(hz * 0.994f), db = b.Step(hz), dc = c.Step(hz * 1.006f * 2);
        float v = (Saw(a.phase, da) + Saw(b.phase, db) + 0.4f * Saw(c.phase, dc)) * 0.35f;
        out[i] = lp.Process(v) * Adsr(t, 0.35f, 0.4f, 0.8f, 0.7f, hold) * vel;
      }
      break;
    }
    case Instrument::Pluck: {
      // Karplus-Strong: a burst of noise in a tuned delay line, softened on each pass.
      size_t period = static_cast<size_t>(std::max(2.0f, kRate / hz));
      std::vector<float> line(period);
      for (float& v : line) v = rng.Signed();
      size_t pos = 0;
      float prev = 0;
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        float cur = line[pos];
        // Averaging neighbouring samples dulls the highs a little on every trip round the line,
        // and 0.996 makes the whole string die away. prev keeps the unfiltered sample, so it must
        // be taken from cur and not from next.
        float next = 0.5f * (cur + prev) * 0.996f;
        prev = cur;
        line[pos] = next;
        pos = (pos + 1) % period;
        // After the hold the string is damped in a straight line over 0.08 s, which fits inside
        // the 0.1 s tail the note is given.
        out[i] = cur * vel * (t > hold ? std::max(0.0f, 1 - (t - hold) / 0.08f) : 1.0f);
      }
      break;
    }
    case Instrument::Bell: {
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        float index = 2.5f * Decay(t, 0.4f, 0.001f);
        // Frequency modulation with the modulator at 3.5 times the note, which puts partials
        // between the harmonics and gives the metallic ring. The index has a shorter decay than
        // the loudness, so the tone mellows as it fades.
        float v = std::sin(kTau * hz * t + index * std::sin(kTau * hz * 3.5f * t));
        out[i] = v * Decay(t, 0.9f, 0.003f) * vel * (t > hold + 1.0f ? 0.0f : 1.0f);
      }
      break;
    }
    case Instrument::Accordion: {
      Osc a, b, trem;
      OnePole lp;
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        trem.Step(6.0f);
        float da = a.Step(hz * 1.003f), db = b.Step(hz * 0.997f);
        float v = (Pulse(a.phase, da, 0.2f) + Pulse(b.phase, db, 0.35f)) * 0.5f * (1 + 0.12f * Sine(trem.phase));
        out[i] = lp.LowPass(v, 3200) * Adsr(t, 0.03f, 0.1f, 0.85f, 0.08f, hold) * vel;
      }
      break;
    }
    case Instrument::Kick: {
      Osc o;
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        // The oscillator accumulates phase, so the pitch can fall quickly without a jump in the
        // wave. The note's own pitch is not used.
        o.Step(Sweep(t, 170, 46, 0.07f));
        float click = t < 0.003f ? rng.Signed() * 0.5f : 0;
        out[i] = (SoftClip(Sine(o.phase) * 1.4f, 1.5f) * Decay(t, 0.22f, 0.001f) + click) * vel;
      }
      break;
    }
    case Instrument::Snare: {
      Biquad hp(Biquad::Type::HighPass, 1200, 0.7f);
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        float tone = std::sin(kTau * Sweep(t, 240, 180, 0.03f) * t) * Decay(t, 0.06f, 0.001f);
        out[i] = (hp.Process(rng.Signed()) * Decay(t, 0.13f, 0.001f) + tone * 0.7f) * vel;
      }
      break;
    }
    case Instrument::Hat:
    case Instrument::OpenHat: {
      Biquad hp(Biquad::Type::HighPass, 7500, 0.8f);
      // Closed and open hats are the same filtered noise and differ only in this decay time.
      float tau = ins == Instrument::Hat ? 0.035f : 0.18f;
      for (size_t i = 0; i < n; ++i) out[i] = hp.Process(rng.Signed()) * Decay(i / kRate, tau, 0.0005f) * vel;
      break;
    }
    case Instrument::Clap: {
      Biquad bp(Biquad::Type::BandPass, 1400, 1.2f);
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        float env = 0;
        // Three bursts, 11 ms apart, imitate several hands: the first two are short (0.008) and
        // the last rings on (0.1). The test on s0 keeps a burst silent until its start.
        for (float s0 : {0.0f, 0.011f, 0.022f}) env += t >= s0 ? Decay(t - s0, s0 < 0.02f ? 0.008f : 0.1f, 0.0005f) : 0;
        out[i] = bp.Process(rng.Signed()) * env * vel * 1.5f;
      }
      break;
    }
    case Instrument::Shaker: {
      Biquad bp(Biquad::Type::BandPass, 6000, 1.0f);
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        // The hold is a fixed 0.03 s, so a longer note does not lengthen the shake.
        out[i] = bp.Process(rng.Signed()) * Adsr(t, 0.012f, 0.03f, 0.2f, 0.03f, 0.03f) * vel;
      }
      break;
    }
    case Instrument::Tom: {
      Osc o;
      for (size_t i = 0; i < n; ++i) {
        float t = i / kRate;
        o.Step(Sweep(t, hz * 1.6f, hz, 0.12f));
        out[i] = Sine(o.phase) * Decay(t, 0.25f, 0.001f) * vel;
      }
      break;
    }
  }
}

// Seconds rendered beyond the note's hold. Each value must cover the release used in Voice or the
// note ends in a click: Pad releases over 0.7 s and gets 0.8, and Bell cuts itself off 1 s after
// the hold and gets 1.2.
float TailSeconds(Instrument ins) {
  switch (ins) {
    case Instrument::Pad: return 0.8f;
    case Instrument::Bell: return 1.2f;
    case Instrument::Pluck: return 0.1f;
    case Instrument::Kick:
    case Instrument::Tom: return 0.5f;
    case Instrument::OpenHat:
    case Instrument::Snare: return 0.4f;
    default: return 0.25f;
  }
}

}  // namespace

// The loop length is rounded to whole samples: 64 beats at 120 bpm is 32 s, or 1411200 samples.
// bpm is a divisor and the loop length a modulus, so both must be above zero.
Signal Sequencer::Render(const Song& song, uint64_t seed) {
  float beatSeconds = 60.0f / song.bpm;
  size_t loop = static_cast<size_t>(std::lround(song.beats * beatSeconds * kRate));
  std::vector<float> dry(loop, 0.0f), send(loop, 0.0f);
  Rng rng(seed);
  std::vector<float> buf;
  for (const Track& tr : song.tracks) {
    for (const Note& n : tr.notes) {
      float beat = n.beat;
      // Swing delays the off-beat eighths.
      float frac = beat * 2 - std::floor(beat * 2);
      // Only notes on an odd eighth move: beat 1.5 doubles to 3, so with swing 0.2 it plays at
      // 1.6. Beat 1.75 doubles to 3.5, has a fraction of 0.5 and stays put.
      if (song.swing > 0 && std::fabs(frac) < 1e-3f && static_cast<int>(std::floor(beat * 2)) % 2 == 1) beat += song.swing * 0.5f;
      float hold = n.length * beatSeconds;
      float len = hold + TailSeconds(tr.instrument);
      if (tr.instrument == Instrument::Pluck) len = hold + 0.1f;
      // assign both resizes and clears the reused buffer, so nothing of the previous note is left
      // in it.
      buf.assign(static_cast<size_t>(len * kRate), 0.0f);
      Voice(tr.instrument, NoteHz(n.midi), hold, n.velocity, rng, buf);
      size_t start = static_cast<size_t>(std::lround(beat * beatSeconds * kRate));
      for (size_t i = 0; i < buf.size(); ++i) {
        // In that 1411200-sample loop, a note at beat 63.5 starts at 1400175, so its sample 11025
        // lands on index 0. A note longer than the loop folds over itself.
        size_t k = (start + i) % loop;
        dry[k] += buf[i] * tr.gain;
        send[k] += buf[i] * tr.gain * tr.reverb;
      }
    }
  }
  // Run the reverb over the loop twice and keep the second pass: its state at the start is the
  // state the end leaves behind, so the echo carries over the loop point.
  Reverb rv(song.reverbSize, 0.4f);
  std::vector<float> wet(loop);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < loop; ++i) wet[i] = rv.Process(send[i], 0.82f);
  }
  Signal s;
  s.samples.resize(loop);
  // Halving the sum first keeps dense passages from being clipped too hard. No fade is applied at
  // either end, since it would be heard as a dip at every repeat.
  for (size_t i = 0; i < loop; ++i) s.samples[i] = SoftClip((dry[i] + wet[i] * 0.6f) * 0.5f, 1.2f);
  Normalize(s.samples, 0.85f);
  return s;
}
