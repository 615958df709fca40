// Sound effects: every shot, hit, explosion, pickup and interface sound, each a short recipe of
// oscillators, noise, sweeps and envelopes.
#include <cmath>
#include <functional>

#include "Dsp.h"
#include "Producers.h"

using namespace dsp;

namespace {

using Fn = std::function<float(float t, int i)>;

// Calls fn once per sample, in order from i = 0. Recipes rely on this, because their oscillators,
// filters and noise live in captured variables that advance by one step per call. They capture by
// reference, which holds because fn is finished with before Render returns. Fades come before
// Normalize, so the peak is measured on the faded clip.
Signal Render(float seconds, const Fn& fn, float peak, float fadeOut = 0.01f) {
  Signal s;
  int n = Samples(seconds);
  s.samples.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s.samples[static_cast<size_t>(i)] = fn(static_cast<float>(i) / kRate, i);
  Fades(s.samples, 0.001f, fadeOut);
  Normalize(s.samples, peak);
  return s;
}

// Adds a room to a dry signal (mix 0..1), in place.
void AddReverb(Signal& s, float mix, float size, float feedback = 0.78f) {
  // The dry part gives up only half of the mix: at 0.3 the result is 0.85 dry plus 0.3 wet. The
  // clip is not lengthened, so echoes stop at its end, and the level changes, which is why callers
  // normalise again.
  Reverb rv(size, 0.35f);
  for (float& v : s.samples) v = v * (1 - mix * 0.5f) + rv.Process(v, feedback) * mix;
}

// Holds a reference, so each Next advances the job's own generator. Adding or reordering calls
// changes every later random value of that sound.
struct Noise {
  Rng& rng;
  float Next() { return rng.Signed(); }
};

// Three layers: a very short band-passed crack, a longer low-passed body and a falling sine thump.
// `bright` scales only the crack's band (1.4 moves it from 1800 to 2520 Hz), and the body's decay
// follows the length, about 0.09 for a 0.32 s shot. Crack and body draw separate noise values, so
// the layers are not copies of each other.
Signal Gunshot(Rng& rng, float len, float bodyHz, float bright, float thump, float peak) {
  Noise n{rng};
  Biquad bp(Biquad::Type::BandPass, 1800 * bright, 0.8f), lp(Biquad::Type::LowPass, 900, 0.7f);
  Osc o;
  Signal s = Render(len, [&](float t, int) {
    float crack = bp.Process(n.Next()) * Decay(t, 0.018f, 0.0005f) * 2.5f;
    float body = lp.Process(n.Next()) * Decay(t, len * 0.28f, 0.001f);
    o.Step(Sweep(t, bodyHz * 2.5f, bodyHz * 0.6f, 0.08f));
    float th = Sine(o.phase) * Decay(t, 0.05f, 0.001f) * thump;
    return SoftClip(crack + body + th, 2.0f);
  }, peak);
  AddReverb(s, 0.18f, 0.7f);
  Normalize(s.samples, peak);
  return s;
}

// Layers a roar, a crack, a sub-bass sweep and a rumble, with decays mostly scaled by len so that
// one recipe serves both small and large blasts. `debris` sets how much crackle is scattered over
// the top, and 0 turns it off.
Signal Boom(Rng& rng, float len, float lowHz, float peak, float debris) {
  Noise n{rng};
  Biquad lp(Biquad::Type::LowPass, 700, 0.7f), lp2(Biquad::Type::LowPass, 2400, 0.6f);
  OnePole rumble;
  Osc o;
  // The crackle gets its own generator, seeded by a single draw. How often it draws depends on
  // time and debris, and this keeps those draws from shifting the noise of the other layers.
  Rng pops = Rng(rng.Next());
  Signal s = Render(len, [&](float t, int) {
    // The roar darkens as it fades: the cutoff starts at 2600 Hz, is near 1083 Hz after 0.25 s and
    // settles towards 200.
    float cutoff = 200 + 2400 * std::exp(-t * 4.0f);
    lp.Set(Biquad::Type::LowPass, cutoff, 0.8f);
    float roar = lp.Process(n.Next()) * Decay(t, len * 0.3f, 0.004f) * 2.0f;
    float crack = lp2.Process(n.Next()) * Decay(t, 0.06f, 0.001f);
    o.Step(Sweep(t, lowHz * 3, lowHz, 0.25f));
    float sub = Sine(o.phase) * Decay(t, len * 0.22f, 0.003f) * 1.2f;
    float rumb = rumble.LowPass(n.Next(), 90) * Decay(t, len * 0.45f, 0.05f) * 6.0f;
    float crackle = 0;
    // A chance per sample: with debris 1 it gives roughly 35 pops a second just after 0.08 s and
    // about 9 a second at 1 s. Each pop is a single sample wide.
    if (debris > 0 && t > 0.08f && pops.Float() < 0.0009f * debris * std::exp(-t * 1.5f)) crackle = pops.Signed() * 0.8f;
    return SoftClip(roar + crack + sub + rumb + crackle, 2.5f);
  }, peak, 0.08f);
  AddReverb(s, 0.3f, 1.2f, 0.8f);
  Normalize(s.samples, peak);
  // The reverb ran after the fade inside Render and can leave sound at the very end, so the clip
  // is faded a second time.
  Fades(s.samples, 0.001f, 0.1f);
  return s;
}

// A bright chime: a few partials with a soft attack; the building block of pickups and streaks.
float Chime(float t, float hz, float tau, float shimmer = 1.0f) {
  // The upper partials die sooner than the fundamental: after 0.1 s the second is down to 0.45 of
  // its start and the third to 0.25. The 3.01 ratio is slightly off the harmonic, which adds
  // sparkle. All of it is computed from t alone, so callers can start a chime late by passing a
  // shifted time.
  float v = std::sin(kTau * hz * t) + 0.5f * std::sin(kTau * hz * 2.0f * t) * std::exp(-t * 8) +
            0.25f * std::sin(kTau * hz * 3.01f * t) * std::exp(-t * 14) * shimmer;
  return v * Decay(t, tau, 0.003f);
}

// Phase comes straight from t and needs no oscillator, which suits a fixed pitch. A gliding pitch
// would make the phase jump, so the sweeps in the other recipes use Osc.
float Square(float t, float hz, float duty = 0.5f) {
  float ph = hz * t;
  ph -= std::floor(ph);
  return ph < duty ? 1.0f : -1.0f;
}

// Notes in sequence: each starts at `step` seconds after the previous.
Signal Arpeggio(const std::vector<float>& midi, float step, float tau, float len, float peak, bool square) {
  Signal s = Render(len, [&](float t, int) {
    float v = 0;
    for (size_t k = 0; k < midi.size(); ++k) {
      float start = step * k;
      // Later notes start later still, so the first one that has not begun ends the search. This
      // relies on step not being negative.
      if (t < start) break;
      float tt = t - start, hz = NoteHz(midi[k]);
      // Notes overlap and ring on together instead of cutting each other off. The square variant
      // lays a thin 25% pulse under a quieter chime for more edge.
      v += square ? Square(tt, hz, 0.25f) * 0.35f * Decay(tt, tau, 0.002f) + Chime(tt, hz, tau) * 0.6f : Chime(tt, hz, tau);
    }
    return v;
  }, peak);
  AddReverb(s, 0.2f, 0.8f);
  Normalize(s.samples, peak);
  return s;
}

// The opening and closing clicks share a recipe: a pop, a burst of squelch noise and a beep. The
// closing one is longer, flips the pop's polarity, holds the squelch back by 0.03 s and adds a
// second, lower beep.
Signal RadioClick(Rng& rng, bool start) {
  Noise n{rng};
  Biquad bp(Biquad::Type::BandPass, 2200, 1.2f);
  float len = start ? 0.22f : 0.32f;
  float beep = start ? 1200.0f : 950.0f;
  return Render(len, [&](float t, int) {
    float click = (t < 0.004f ? (1 - t / 0.004f) : 0) * (start ? 1.0f : -1.0f);
    float squelch = bp.Process(n.Next()) * (start ? Decay(t, 0.05f, 0.002f) : Decay(std::max(0.0f, t - 0.03f), 0.09f, 0.01f)) * 1.6f;
    float b0 = start ? 0.06f : 0.12f;
    // The opening beep sounds from 0.06 to 0.13 s. The closing pair runs from 0.12 to 0.19 s at
    // 950 Hz and from 0.20 to 0.27 s at 712.5 Hz, so the lengths above must stay long enough to
    // hold them.
    float tone = (t > b0 && t < b0 + 0.07f) ? Square(t, beep, 0.5f) * 0.25f : 0;
    if (!start && t > b0 + 0.08f && t < b0 + 0.15f) tone = Square(t, beep * 0.75f, 0.5f) * 0.25f;
    return SoftClip(click + squelch + tone, 1.5f);
  }, 0.7f);
}

}  // namespace

// Ties each sound name to a recipe that returns the finished clip. A recipe builds its own
// oscillators and filters, so no filter or phase state carries from one sound to the next, and
// random values come from the job's generator. Recipes that add reverb or another layer after
// Render call Normalize again with the level they want.
void RegisterSfx(Producers& p) {
  p.Sound("Sounds/PistolShot", [](SoundJob& j) { return Gunshot(j.rng, 0.32f, 140, 1.0f, 0.9f, 0.85f); });
  p.Sound("Sounds/MinigunShot", [](SoundJob& j) { return Gunshot(j.rng, 0.14f, 200, 1.4f, 0.5f, 0.7f); });
  p.Sound("Sounds/CannonShot", [](SoundJob& j) { return Boom(j.rng, 1.0f, 45, 0.95f, 0.3f); });
  p.Sound("Sounds/MinigunWindUp", [](SoundJob& j) {
    Osc motor, rattle;
    Noise n{j.rng};
    Biquad bp(Biquad::Type::BandPass, 600, 2.0f);
    return Render(1.0f, [&](float t, int) {
      // A smooth S-curve from 0 to 1 that is right only because the clip lasts exactly 1 s.
      // Halfway through, speed is 0.5 and the motor runs at 220 Hz.
      float speed = t * t * (3 - 2 * t);
      float hz = 40 + 360 * speed;
      float dt = motor.Step(hz);
      // The rattle turns at a quarter of the motor's rate, and the noise is loud only in the first
      // fifth of each turn, so the clacks speed up together with the whine.
      rattle.Step(hz * 0.25f);
      float whine = Saw(motor.phase, dt) * 0.4f + Sine(motor.phase * 2) * 0.3f;
      float clack = bp.Process(n.Next()) * (rattle.phase < 0.2f ? 1.0f : 0.15f);
      return (whine + clack) * std::min(1.0f, t * 8) * (0.5f + 0.5f * speed);
    }, 0.6f);
  });
  p.Sound("Sounds/MinigunWindDown", [](SoundJob& j) {
    Osc motor, rattle;
    Noise n{j.rng};
    Biquad bp(Biquad::Type::BandPass, 600, 2.0f);
    return Render(1.4f, [&](float t, int) {
      // u runs from 0 to 1 over the clip, so 1.4 here must match the length given to Render. The
      // motor starts at 400 Hz, where the wind-up ends, and drops quickly at first, then slowly
      // towards 30.
      float u = t / 1.4f, speed = (1 - u) * (1 - u);
      float hz = 30 + 370 * speed;
      float dt = motor.Step(hz);
      rattle.Step(hz * 0.25f);
      float whine = Saw(motor.phase, dt) * 0.4f + Sine(motor.phase * 2) * 0.3f;
      float clack = bp.Process(n.Next()) * (rattle.phase < 0.2f ? 1.0f : 0.15f);
      return (whine + clack) * (1 - u) * (0.4f + 0.6f * speed);
    }, 0.6f, 0.1f);
  });
  p.Sound("Sounds/EnemyShot", [](SoundJob&) {
    Osc o;
    Signal s = Render(0.22f, [&](float t, int) {
      float dt = o.Step(Sweep(t, 1500, 260, 0.18f));
      return Pulse(o.phase, dt, 0.3f) * Decay(t, 0.09f, 0.002f);
    }, 0.55f);
    AddReverb(s, 0.15f, 0.6f);
    Normalize(s.samples, 0.55f);
    return s;
  });
  p.Sound("Sounds/BossShot", [](SoundJob& j) {
    Osc a, b;
    Noise n{j.rng};
    Biquad lp(Biquad::Type::LowPass, 1800, 0.9f);
    Signal s = Render(0.55f, [&](float t, int i) {
      // The second oscillator sweeps between slightly higher pitches than the first, so the pair
      // beats roughly as it falls.
      float da = a.Step(Sweep(t, 700, 70, 0.4f)), db = b.Step(Sweep(t, 707, 72, 0.4f));
      float v = Saw(a.phase, da) * 0.5f + Pulse(b.phase, db, 0.4f) * 0.5f + n.Next() * 0.3f * Decay(t, 0.05f);
      v = lp.Process(v) * Decay(t, 0.22f, 0.003f);
      // A touch of bit reduction for a grittier energy blast.
      return (i % 3 == 0) ? std::round(v * 12) / 12 : v;
    }, 0.75f);
    AddReverb(s, 0.25f, 0.9f);
    Normalize(s.samples, 0.75f);
    return s;
  });
  p.Sound("Sounds/BulletHit", [](SoundJob& j) {
    Noise n{j.rng};
    Biquad hp(Biquad::Type::HighPass, 1500, 0.7f);
    return Render(0.2f, [&](float t, int) {
      // The three partials are not whole multiples of each other (2730 is about 2.07 times 1320),
      // which makes the ring sound like struck metal.
      float ping = (std::sin(kTau * 1320 * t) + 0.7f * std::sin(kTau * 2730 * t) + 0.4f * std::sin(kTau * 4150 * t)) * Decay(t, 0.04f, 0.0005f);
      return hp.Process(n.Next()) * Decay(t, 0.015f, 0.0003f) * 1.5f + ping * 0.6f;
    }, 0.6f);
  });
  p.Sound("Sounds/BoundsHit", [](SoundJob& j) {
    Noise n{j.rng};
    Biquad bp(Biquad::Type::BandPass, 900, 1.0f);
    return Render(0.12f, [&](float t, int) { return bp.Process(n.Next()) * Decay(t, 0.025f, 0.001f) + std::sin(kTau * Sweep(t, 500, 200, 0.05f) * t) * Decay(t, 0.02f) * 0.4f; }, 0.35f);
  });
  p.Sound("Sounds/PlayerHit", [](SoundJob& j) {
    Noise n{j.rng};
    Biquad lp(Biquad::Type::LowPass, 1600, 0.8f);
    Osc o;
    Signal s = Render(0.4f, [&](float t, int) {
      o.Step(Sweep(t, 220, 60, 0.2f));
      float thud = Sine(o.phase) * Decay(t, 0.08f, 0.001f) * 1.2f;
      float crunch = lp.Process(n.Next()) * Decay(t, 0.09f, 0.001f) * 1.6f;
      return SoftClip(thud + crunch, 3.5f);
    }, 0.85f);
    AddReverb(s, 0.15f, 0.7f);
    Normalize(s.samples, 0.85f);
    return s;
  });
  p.Sound("Sounds/ShieldHit", [](SoundJob&) {
    Osc car, mod;
    Signal s = Render(0.5f, [&](float t, int) {
      float hz = Sweep(t, 1100, 620, 0.3f);
      mod.Step(hz * 1.5f);
      // The modulator pushes the carrier's pitch up and down, by up to 0.8 of hz at first: around
      // 1000 Hz that is 200 to 1800. The depth fades faster than the sound, so a harsh strike
      // turns into a purer ring.
      car.Step(hz + Sine(mod.phase) * hz * 0.8f * Decay(t, 0.12f));
      float shimmer = std::sin(kTau * hz * 2.01f * t) * 0.3f;
      return (Sine(car.phase) + shimmer) * Decay(t, 0.16f, 0.002f);
    }, 0.7f);
    AddReverb(s, 0.3f, 0.9f);
    Normalize(s.samples, 0.7f);
    return s;
  });
  p.Sound("Sounds/BirdHit", [](SoundJob& j) {
    Osc o;
    Noise n{j.rng};
    Biquad f1(Biquad::Type::BandPass, 1300, 4.0f), f2(Biquad::Type::BandPass, 2600, 5.0f), hp(Biquad::Type::HighPass, 3000, 0.7f);
    return Render(0.42f, [&](float t, int) {
      // The cry rises from 650 to 1100 Hz in 0.08 s and then falls by 600 Hz per 0.3 s. Both
      // halves meet at 1100, so the pitch does not jump.
      float contour = t < 0.08f ? 650 + 450 * t / 0.08f : 1100 - 600 * (t - 0.08f) / 0.3f;
      float dt = o.Step(contour * (1 + 0.06f * std::sin(kTau * 28 * t)));
      float squawk = Saw(o.phase, dt);
      // Two band-passes side by side act like the resonances of a throat and turn the plain saw
      // into a voice.
      float voice = (f1.Process(squawk) * 1.5f + f2.Process(squawk)) * (t < 0.3f ? Decay(t, 0.2f, 0.005f) : Decay(t, 0.05f));
      float puff = hp.Process(n.Next()) * Decay(t, 0.05f, 0.001f) * 0.5f;
      return voice + puff;
    }, 0.7f);
  });
  p.Sound("Sounds/ExplosionSmall", [](SoundJob& j) { return Boom(j.rng, 1.1f, 55, 0.85f, 1.0f); });
  p.Sound("Sounds/ExplosionLarge", [](SoundJob& j) { return Boom(j.rng, 2.6f, 38, 0.95f, 2.5f); });
  p.Sound("Sounds/PlayerDeath", [](SoundJob& j) {
    Signal boom = Boom(j.rng, 2.6f, 40, 0.9f, 2.0f);
    Osc o;
    for (size_t i = 0; i < boom.samples.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float dt = o.Step(Sweep(t, 900, 120, 2.0f));
      // The falling tone is laid over a finished explosion, so the level has to be set again after
      // this loop.
      boom.samples[i] += Saw(o.phase, dt) * 0.18f * Decay(t, 0.9f, 0.05f);
    }
    Normalize(boom.samples, 0.95f);
    return boom;
  });
  p.Sound("Sounds/PickupHealth", [](SoundJob&) { return Arpeggio({72, 76, 79, 84}, 0.07f, 0.25f, 0.7f, 0.7f, false); });
  p.Sound("Sounds/PickupShield", [](SoundJob& j) {
    Noise n{j.rng};
    Biquad bp(Biquad::Type::BandPass, 500, 2.0f);
    Signal s = Render(0.75f, [&](float t, int) {
      // Set runs before every Process, so the centre frequency given to the constructor is never
      // heard.
      bp.Set(Biquad::Type::BandPass, Sweep(t, 400, 5000, 0.5f), 3.0f);
      // Half a sine wave: the whoosh peaks at 0.3 s and is back to nothing at 0.6. The min holds
      // it there, as the sine would otherwise turn negative.
      float whoosh = bp.Process(n.Next()) * std::sin(std::min(1.0f, t / 0.6f) * 3.14159f) * 1.5f;
      // The second note enters 0.08 s later. max keeps its time from going negative, and the
      // comparison, used as 0 or 1, mutes it until then.
      float chord = Chime(t, NoteHz(79), 0.3f) + Chime(std::max(0.0f, t - 0.08f), NoteHz(86), 0.3f) * (t > 0.08f);
      return whoosh + chord * 0.6f;
    }, 0.7f);
    AddReverb(s, 0.25f, 0.9f);
    Normalize(s.samples, 0.7f);
    return s;
  });
  p.Sound("Sounds/PickupNitro", [](SoundJob& j) {
    Noise n{j.rng};
    Biquad bp(Biquad::Type::BandPass, 300, 1.5f);
    Osc o;
    Signal s = Render(1.3f, [&](float t, int) {
      bp.Set(Biquad::Type::BandPass, Sweep(t, 250, 3500, 0.9f), 1.6f);
      float roar = bp.Process(n.Next()) * 2.0f;
      float dt = o.Step(Sweep(t, 80, 320, 0.9f));
      float engine = Saw(o.phase, dt) * 0.5f;
      // A 0.05 s ramp in, full level until 0.9 s, where both sweeps reach their targets, then a
      // fall to about 6% by the end at 1.3 s.
      float env = std::min(1.0f, t / 0.05f) * (t > 0.9f ? std::exp(-(t - 0.9f) * 7) : 1.0f);
      return SoftClip((roar + engine) * env, 2.0f);
    }, 0.8f, 0.05f);
    return s;
  });
  p.Sound("Sounds/PickupCoin", [](SoundJob&) {
    Signal s = Render(0.45f, [&](float t, int) {
      // Two notes, the second five semitones higher from 0.07 s on. tt restarts at the change so
      // that the second note gets its own chime and decay, while the first is held flat.
      float hz = t < 0.07f ? NoteHz(83) : NoteHz(88);
      float tt = t < 0.07f ? t : t - 0.07f;
      return Square(t, hz, 0.5f) * 0.5f * (t < 0.07f ? 1.0f : Decay(tt, 0.12f)) + Chime(tt, hz, 0.15f) * 0.5f;
    }, 0.55f);
    return s;
  });
  p.Sound("Sounds/Coin", [](SoundJob&) {
    return Render(0.16f, [&](float t, int) { return Chime(t, NoteHz(96), 0.05f) + Chime(t, NoteHz(103), 0.04f) * 0.5f; }, 0.45f);
  });
  p.Sound("Sounds/UiClick", [](SoundJob& j) {
    Noise n{j.rng};
    Biquad bp(Biquad::Type::BandPass, 3200, 1.5f);
    return Render(0.06f, [&](float t, int) { return bp.Process(n.Next()) * Decay(t, 0.006f, 0.0003f) * 2 + std::sin(kTau * 1800 * t) * Decay(t, 0.012f) * 0.6f; }, 0.5f, 0.005f);
  });
  p.Sound("Sounds/UiHover", [](SoundJob&) {
    return Render(0.05f, [&](float t, int) { return std::sin(kTau * Sweep(t, 2200, 2600, 0.03f) * t) * Decay(t, 0.012f, 0.002f); }, 0.25f, 0.005f);
  });
  p.Sound("Sounds/WorldSlide", [](SoundJob& j) {
    Noise n{j.rng};
    Biquad bp(Biquad::Type::BandPass, 800, 1.2f);
    return Render(0.28f, [&](float t, int) {
      bp.Set(Biquad::Type::BandPass, Sweep(t, 600, 2400, 0.25f), 1.4f);
      // The half-sine swell spans the whole clip, so its 0.28 must follow the length given to
      // Render.
      return bp.Process(n.Next()) * std::sin(std::min(1.0f, t / 0.28f) * 3.14159f) * 2;
    }, 0.4f);
  });
  p.Sound("Sounds/GameOverCounting", [](SoundJob&) {
    // Ticks that speed up and rise over exactly two seconds: the count-up lasts as long.
    return Render(2.0f, [&](float t, int) {
      float v = 0;
      float rate = 8 + 16 * t / 2.0f;
      float beat = 8 * t + 4 * t * t / 2.0f;  // integral of the rate
      float since = (beat - std::floor(beat)) / rate;
      // The ticks climb one octave over the clip: note 84 at the start, 90 after 1 s and 96 at the
      // end.
      float hz = NoteHz(84 + 12 * t / 2.0f);
      v = std::sin(kTau * hz * since) * Decay(since, 0.012f, 0.0005f);
      return v;
    }, 0.45f);
  });
  // A debris of 0 leaves out the crackle, and two steady tones are added to give the blow a pitch.
  p.Sound("Sounds/GameOverImpact", [](SoundJob& j) {
    Signal s = Boom(j.rng, 1.2f, 40, 0.9f, 0.0f);
    for (size_t i = 0; i < s.samples.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      s.samples[i] += (std::sin(kTau * 196 * t) + 0.5f * std::sin(kTau * 523 * t)) * Decay(t, 0.45f, 0.002f) * 0.25f;
    }
    Normalize(s.samples, 0.9f);
    return s;
  });
  // The kill-streak ladder climbs a major pentatonic scale, one step per kill.
  const float ladder[] = {72, 74, 76, 79, 81, 84};
  for (int i = 0; i < 6; ++i) {
    float root = ladder[i];
    // root and i are captured by value because the recipe may outlive this loop iteration.
    p.Sound("Sounds/StreakElim" + std::to_string(i), [root, i](SoundJob&) {
      std::vector<float> notes{root, root + 7};
      // Higher steps get fuller as well as louder. Step 4 has root 81 and plays 81, 88, 93 and 97
      // at peak 0.7, while steps 0 and 1 play only the root and the fifth.
      if (i >= 2) notes.push_back(root + 12);
      if (i >= 4) notes.push_back(root + 16);
      return Arpeggio(notes, 0.045f, 0.18f, 0.45f, 0.5f + 0.05f * i, true);
    });
  }
  p.Sound("Sounds/StreakStart", [](SoundJob&) { return Arpeggio({67, 72, 76, 79}, 0.05f, 0.2f, 0.6f, 0.6f, true); });
  p.Sound("Sounds/StreakEnd", [](SoundJob&) {
    Osc o;
    Signal s = Render(0.8f, [&](float t, int) {
      float hz = t < 0.25f ? NoteHz(76) : t < 0.5f ? NoteHz(72) : NoteHz(67);
      // One oscillator plays all three falling notes, so its phase runs on across the changes. The
      // last note sags slightly, by 0.6% at 0.8 s.
      float dt = o.Step(hz * (1 - 0.02f * std::max(0.0f, t - 0.5f)));
      // Time since the current note began, so that each note gets a new attack and decay.
      float seg = t < 0.25f ? t : t < 0.5f ? t - 0.25f : t - 0.5f;
      return Pulse(o.phase, dt, 0.35f) * 0.5f * Decay(seg, t < 0.5f ? 0.12f : 0.2f, 0.004f);
    }, 0.5f);
    AddReverb(s, 0.2f, 0.8f);
    Normalize(s.samples, 0.5f);
    return s;
  });
  p.Sound("Sounds/Elimination", [](SoundJob& j) {
    Signal s = Arpeggio({60, 67, 72, 79}, 0.03f, 0.3f, 0.7f, 0.8f, true);
    Noise n{j.rng};
    Biquad lp(Biquad::Type::LowPass, 400, 0.7f);
    for (size_t i = 0; i < s.samples.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // The low thud goes on after the arpeggio's reverb, so it stays dry and close.
      s.samples[i] += lp.Process(n.Next()) * Decay(t, 0.1f, 0.002f) * 0.8f;
    }
    Normalize(s.samples, 0.8f);
    return s;
  });
  p.Sound("Sounds/RadioStart1", [](SoundJob& j) { return RadioClick(j.rng, true); });
  p.Sound("Sounds/RadioStart2", [](SoundJob& j) {
    Signal s = RadioClick(j.rng, true);
    // Cuts the opening click down to 0.12 s. That falls inside the beep, which lasts until 0.13 s,
    // so the new end needs its own fade to avoid a click.
    s.samples.resize(static_cast<size_t>(Samples(0.12f)));
    Fades(s.samples, 0.001f, 0.01f);
    return s;
  });
  p.Sound("Sounds/RadioEnd1", [](SoundJob& j) { return RadioClick(j.rng, false); });
  p.Sound("Sounds/RadioEnd2", [](SoundJob& j) {
    Noise n{j.rng};
    Biquad bp(Biquad::Type::BandPass, 1900, 1.0f);
    // The constant -1 during the first 3 ms is the pop of the switch.
    return Render(0.3f, [&](float t, int) { return bp.Process(n.Next()) * Decay(t, 0.08f, 0.003f) * 1.5f + (t < 0.003f ? -1.0f : 0.0f); }, 0.6f);
  });
  p.Sound("Sounds/ParachuterCollecting", [](SoundJob&) {
    Osc o, lfo;
    return Render(0.8f, [&](float t, int) {
      lfo.Step(9);
      float dt = o.Step(Sweep(t, 300, 900, 0.8f) * (1 + 0.03f * Sine(lfo.phase)));
      return (Triangle(o.phase) * 0.7f + Pulse(o.phase, dt, 0.5f) * 0.15f) * std::min(1.0f, t / 0.05f);
    }, 0.45f, 0.08f);
  });
  p.Sound("Sounds/ParachuterRescue", [](SoundJob&) { return Arpeggio({67, 72, 76, 79, 84, 88}, 0.06f, 0.3f, 1.0f, 0.75f, true); });
  p.Sound("Sounds/Purchase", [](SoundJob&) {
    Signal s = Render(0.9f, [&](float t, int) {
      float ding = Chime(t, NoteHz(88), 0.35f) + Chime(std::max(0.0f, t - 0.09f), NoteHz(93), 0.4f) * (t > 0.09f);
      float shimmer = 0;
      for (int k = 0; k < 6; ++k) {
        // Six sparkles start from 0.15 to 0.40 s, 0.05 s apart, and run twice through notes 96, 99
        // and 102.
        float s0 = 0.15f + k * 0.05f;
        if (t > s0) shimmer += Chime(t - s0, NoteHz(96 + (k % 3) * 3), 0.06f) * 0.3f;
      }
      return ding + shimmer;
    }, 0.7f);
    AddReverb(s, 0.2f, 0.9f);
    Normalize(s.samples, 0.7f);
    return s;
  });
  p.Sound("Sounds/Denied", [](SoundJob&) {
    Osc o;
    return Render(0.4f, [&](float t, int) {
      float hz = t < 0.16f ? 220 : 165;
      // The second buzz counts its envelope time from 0.18 s, after the short silence that
      // separates the two.
      float seg = t < 0.16f ? t : t - 0.18f;
      float dt = o.Step(hz);
      return (t > 0.16f && t < 0.18f) ? 0.0f : Pulse(o.phase, dt, 0.5f) * Adsr(seg, 0.004f, 0.05f, 0.6f, 0.05f, t < 0.16f ? 0.12f : 0.16f);
    }, 0.45f);
  });
  p.Sound("Sounds/WaveStart", [](SoundJob&) {
    Osc o, lfo;
    Signal s = Render(1.3f, [&](float t, int) {
      lfo.Step(2.2f);
      // The quarter-turn offset makes the siren begin at its lowest point: 520 Hz, rising to 800
      // half a cycle later.
      float hz = 520 + 280 * (0.5f + 0.5f * Sine(lfo.phase - 0.25f));
      float dt = o.Step(hz);
      // The last factor closes the sound over the final 0.2 s, so its 1.3 has to change together
      // with the clip length.
      return (Saw(o.phase, dt) * 0.4f + Pulse(o.phase, dt, 0.5f) * 0.3f) * std::min(1.0f, t / 0.05f) * std::min(1.0f, (1.3f - t) / 0.2f);
    }, 0.5f);
    AddReverb(s, 0.25f, 1.0f);
    Normalize(s.samples, 0.5f);
    return s;
  });
  p.Sound("Sounds/WorldComplete", [](SoundJob&) {
    // A short brass-like fanfare: three pick-up notes and a held chord.
    struct N {
      float start, len, midi;
    };
    // The four notes at 0.48 s form the held chord. They are held until 2.08 s and released over
    // 0.4 s, so they finish at 2.48, inside the 2.6 s clip.
    std::vector<N> notes = {{0.0f, 0.14f, 67}, {0.16f, 0.14f, 72}, {0.32f, 0.14f, 76}, {0.48f, 1.6f, 79},
                            {0.48f, 1.6f, 76}, {0.48f, 1.6f, 72}, {0.48f, 1.6f, 60}};
    Signal s = Render(2.6f, [&](float t, int) {
      float v = 0;
      for (const N& n : notes) {
        if (t < n.start) continue;
        float tt = t - n.start, hz = NoteHz(n.midi);
        float env = Adsr(tt, 0.02f, 0.1f, 0.7f, 0.4f, n.len);
        // Each note's phase is computed from its own start time, so overlapping notes need no
        // oscillators of their own. hz / kRate takes the place of the step that Osc::Step returns
        // in the other recipes.
        float ph = hz * tt;
        ph -= std::floor(ph);
        v += (Saw(ph, hz / kRate) * 0.5f + Sine(ph) * 0.5f) * env * (1 + 0.01f * std::sin(kTau * 5 * tt));
      }
      return v;
    }, 0.75f, 0.1f);
    AddReverb(s, 0.3f, 1.1f);
    Normalize(s.samples, 0.75f);
    return s;
  });
}
