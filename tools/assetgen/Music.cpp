// The five music loops: a menu theme and one per world, each with its own tempo, key, form and
// band. Chords, bass lines, arpeggios and drums follow written patterns; melodies are composed
// from the chords by a seeded phrase generator and repeated in song form so they are hummable.
#include <cmath>
#include <map>
#include <string>

#include "Producers.h"
#include "Sequencer.h"

namespace {

using Song = Sequencer::Song;
using Track = Sequencer::Track;
using Ins = Sequencer::Instrument;

struct Key {
  int root;                 // MIDI note of degree 0
  std::vector<int> scale;   // semitones of the seven degrees
  int Midi(int degree) const {
    int n = static_cast<int>(scale.size());
    int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int idx = degree - oct * n;
    return root + oct * 12 + scale[static_cast<size_t>(idx)];
  }
};

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kLydian = {0, 2, 4, 6, 7, 9, 11};
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

// One chord per bar, as the scale degree of its root (triads stacked in thirds of the scale).
using Progression = std::vector<int>;

struct Form {
  std::string sections;                     // e.g. "AABA"
  std::map<char, Progression> progressions;  // four bars each
};

std::vector<int> Bars(const Form& f) {
  std::vector<int> chords;
  for (char s : f.sections) {
    const Progression& p = f.progressions.at(s);
    chords.insert(chords.end(), p.begin(), p.end());
  }
  return chords;
}

void Pad(Track& t, const Key& k, const std::vector<int>& chords, int octaveShift, float vel = 0.5f) {
  for (size_t b = 0; b < chords.size(); ++b) {
    for (int tone : {0, 2, 4}) t.notes.push_back({b * 4.0f, 3.9f, static_cast<float>(k.Midi(chords[b] + tone) + 12 * octaveShift), vel});
  }
}

// Bass: one character per 16th: r root, f fifth, o octave, t third, '-' hold, '.' rest.
void Bass(Track& t, const Key& k, const std::vector<int>& chords, const std::string& pattern, int octaveShift) {
  for (size_t b = 0; b < chords.size(); ++b) {
    for (size_t s = 0; s < pattern.size(); ++s) {
      char c = pattern[s];
      int off = c == 'r' ? 0 : c == 't' ? 2 : c == 'f' ? 4 : c == 'o' ? 7 : -1;
      if (off < 0) continue;
      size_t e = s + 1;
      while (e < pattern.size() && pattern[e] == '-') ++e;
      float midi = static_cast<float>(k.Midi(chords[b] + off) + 12 * octaveShift);
      t.notes.push_back({b * 4.0f + s * 0.25f, (e - s) * 0.25f * 0.9f, midi, s % 4 == 0 ? 1.0f : 0.8f});
    }
  }
}

// Arpeggio: digits pick chord tones (0 root, 1 third, 2 fifth, 3 octave, 4 tenth), '.' rest.
void Arp(Track& t, const Key& k, const std::vector<int>& chords, const std::string& pattern, int octaveShift, float step = 0.25f) {
  const int tones[] = {0, 2, 4, 7, 9};
  float barBeats = 4.0f;
  for (size_t b = 0; b < chords.size(); ++b) {
    for (size_t s = 0; s * step < barBeats; ++s) {
      char c = pattern[s % pattern.size()];
      if (c < '0' || c > '4') continue;
      float midi = static_cast<float>(k.Midi(chords[b] + tones[c - '0']) + 12 * octaveShift);
      t.notes.push_back({b * barBeats + s * step, step * 0.9f, midi, s % 4 == 0 ? 0.9f : 0.7f});
    }
  }
}

// Drums: 'X' accent, 'x' hit, 'g' ghost, '.' rest, one per 16th; the pattern repeats every bar.
void Drum(Track& t, int bars, const std::string& pattern, float midi = 60, int everyBar = 1, int offsetBar = 0) {
  for (int b = 0; b < bars; ++b) {
    if ((b - offsetBar) % everyBar != 0) continue;
    for (size_t s = 0; s < pattern.size(); ++s) {
      char c = pattern[s];
      float v = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'g' ? 0.35f : 0.0f;
      if (v > 0) t.notes.push_back({b * 4.0f + s * 0.25f, 0.25f, midi, v});
    }
  }
}

// A fill on the last bar of every section.
void Fills(Track& t, int bars, int sectionBars, const std::string& pattern, float midi) {
  for (int b = sectionBars - 1; b < bars; b += sectionBars) {
    for (size_t s = 0; s < pattern.size(); ++s) {
      if (pattern[s] == '.') continue;
      t.notes.push_back({b * 4.0f + s * 0.25f, 0.25f, midi - (s % 3) * 3.0f, pattern[s] == 'X' ? 1.0f : 0.75f});
    }
  }
}

// Melody from rhythm cells: 'x' starts a note, '-' holds it, '.' rests (16 per bar).
struct MelodyStyle {
  std::vector<std::string> rhythms;
  int low, high;        // degree range
  float leap;           // chance of a leap to another chord tone
  int octave = 0;
};

std::vector<Sequencer::Note> Phrase(Rng& rng, const Key& k, const std::vector<int>& chords, size_t firstBar, int bars,
                                    const MelodyStyle& st, int& degree, bool cadence) {
  std::vector<Sequencer::Note> notes;
  int dir = rng.Float() < 0.5f ? -1 : 1;
  for (int b = 0; b < bars; ++b) {
    const std::string& rh = st.rhythms[static_cast<size_t>(rng.Int(0, static_cast<int>(st.rhythms.size())))];
    int chord = chords[firstBar + static_cast<size_t>(b)];
    for (size_t s = 0; s < rh.size(); ++s) {
      if (rh[s] != 'x') continue;
      size_t e = s + 1;
      while (e < rh.size() && rh[e] == '-') ++e;
      bool last = cadence && b == bars - 1 && e >= rh.size() - 4;
      if (s % 4 == 0 || last) {
        // On the beat: the nearest chord tone, now and then a leap to another.
        int best = degree, bestDist = 99;
        for (int octave = -1; octave <= 2; ++octave) {
          for (int tone : {0, 2, 4}) {
            int d = chord + tone + octave * 7;
            if (last && tone != 0) continue;
            if (d < st.low || d > st.high) continue;
            int dist = std::abs(d - degree) + (rng.Float() < st.leap ? rng.Int(0, 5) : 0);
            if (dist < bestDist) {
              bestDist = dist;
              best = d;
            }
          }
        }
        degree = best;
      } else {
        // Between beats the tune walks by step, mostly keeping its direction, so it makes runs
        // rather than trills.
        if (rng.Float() < 0.3f) dir = -dir;
        if (degree + dir < st.low || degree + dir > st.high) dir = -dir;
        degree += dir;
      }
      float len = (e - s) * 0.25f;
      notes.push_back({(firstBar + b) * 4.0f + s * 0.25f, len * 0.92f, static_cast<float>(k.Midi(degree) + 12 * st.octave), 0.85f + 0.15f * (s % 8 == 0)});
    }
  }
  return notes;
}

// The whole tune: each section letter gets its two phrases once, so a repeated letter repeats
// its tune (the second half of a repeated A varies, as songs do).
Track Melody(Rng& rng, const Key& k, const Form& form, const MelodyStyle& st, Ins ins, float gain) {
  Track t{ins, gain, 0.3f, {}};
  std::vector<int> chords = Bars(form);
  std::map<char, std::vector<Sequencer::Note>> firstHalf, secondHalf;
  std::map<char, int> seen;
  int degree = (st.low + st.high) / 2;
  for (size_t si = 0; si < form.sections.size(); ++si) {
    char sec = form.sections[si];
    size_t bar = si * 4;
    auto place = [&](const std::vector<Sequencer::Note>& src, size_t fromBar) {
      for (Sequencer::Note n : src) {
        n.beat = n.beat - std::floor(n.beat / 8.0f) * 8.0f + fromBar * 4.0f;
        t.notes.push_back(n);
      }
    };
    int count = seen[sec]++;
    if (!firstHalf.count(sec)) firstHalf[sec] = Phrase(rng, k, chords, bar, 2, st, degree, false);
    place(firstHalf[sec], bar);
    if (!secondHalf.count(sec) || count % 2 == 1) {
      secondHalf[sec] = Phrase(rng, k, chords, bar + 2, 2, st, degree, true);
    }
    place(secondHalf[sec], bar + 2);
  }
  return t;
}

Song MenuTheme(Rng& rng) {
  Song s;
  s.bpm = 104;
  s.reverbSize = 1.2f;
  Key k{60, kMajor};  // C major: relaxed hangar music
  Form f{"AABA", {{'A', {0, 5, 3, 4}}, {'B', {3, 4, 2, 5}}}};
  std::vector<int> ch = Bars(f);
  int bars = static_cast<int>(ch.size());
  s.beats = bars * 4.0f;
  Track pad{Ins::Pad, 0.35f, 0.6f, {}};
  Pad(pad, k, ch, -1);
  Track arp{Ins::Pluck, 0.5f, 0.4f, {}};
  Arp(arp, k, ch, "0123210301232103", 0);
  Track bass{Ins::Bass, 0.7f, 0.1f, {}};
  Bass(bass, k, ch, "r-----f-r---o---", -2);
  MelodyStyle st{{"x---x-x-x-------", "x-x-x---x---x---", "x-----x-x-x-x---", "x-------x---x-x-"}, 4, 12, 0.2f, 0};
  Track lead = Melody(rng, k, f, st, Ins::Bell, 0.45f);
  Track kick{Ins::Kick, 0.6f, 0.0f, {}}, hat{Ins::Shaker, 0.25f, 0.1f, {}}, clap{Ins::Clap, 0.35f, 0.3f, {}};
  Drum(kick, bars, "x.......x.......");
  Drum(hat, bars, "..x...x...x...xx");
  Drum(clap, bars, "....x.......x...");
  s.tracks = {pad, arp, bass, lead, kick, hat, clap};
  return s;
}

Song OverworldTheme(Rng& rng) {
  Song s;
  s.bpm = 138;
  Key k{67, kMajor};  // G major: a bright chiptune morning in the park
  Form f{"AABAAB", {{'A', {0, 3, 4, 0}}, {'B', {5, 3, 1, 4}}}};
  std::vector<int> ch = Bars(f);
  int bars = static_cast<int>(ch.size());
  s.beats = bars * 4.0f;
  Track bass{Ins::Bass, 0.75f, 0.05f, {}};
  Bass(bass, k, ch, "r.r.f.r.o.r.f.t.", -3);
  Track arp{Ins::PulseLead, 0.18f, 0.2f, {}};
  Arp(arp, k, ch, "0.2.3.2.0.2.3.2.", -1);
  MelodyStyle st{{"x-x-x-x-x---x---", "x---x-x-x-x-x---", "x-x---x-x-x-x-x-", "x-----x-x---x---"}, 4, 14, 0.3f, 0};
  Track lead = Melody(rng, k, f, st, Ins::PulseLead, 0.5f);
  Track kick{Ins::Kick, 0.8f, 0.0f, {}}, snare{Ins::Snare, 0.5f, 0.2f, {}}, hat{Ins::Hat, 0.3f, 0.05f, {}}, tom{Ins::Tom, 0.5f, 0.2f, {}};
  Drum(kick, bars, "X...x...X...x.x.");
  Drum(snare, bars, "....X.......X..g");
  Drum(hat, bars, "x.x.x.x.x.x.x.x.");
  Fills(tom, bars, 4, "........X.x.x.x.", 55);
  s.tracks = {bass, arp, lead, kick, snare, hat, tom};
  return s;
}

Song AtlantisTheme(Rng& rng) {
  Song s;
  s.bpm = 90;
  s.swing = 0.3f;
  s.reverbSize = 1.6f;
  Key k{62, kDorian};  // D dorian: floating, mysterious and a bit jazzy
  Form f{"AABA", {{'A', {0, 3, 0, 3}}, {'B', {5, 6, 2, 4}}}};
  std::vector<int> ch = Bars(f);
  int bars = static_cast<int>(ch.size());
  s.beats = bars * 4.0f;
  Track pad{Ins::Pad, 0.45f, 0.7f, {}};
  Pad(pad, k, ch, -1, 0.55f);
  Track bells{Ins::Bell, 0.3f, 0.7f, {}};
  Arp(bells, k, ch, "0...2...4...2...", 1, 0.25f);
  Track bass{Ins::Bass, 0.8f, 0.1f, {}};
  Bass(bass, k, ch, "r-------f---r-t-", -2);
  MelodyStyle st{{"x-------x---x---", "x---x-------x---", "x-----x---------", "x---x---x---x---"}, 2, 11, 0.25f, 0};
  Track lead = Melody(rng, k, f, st, Ins::SawLead, 0.35f);
  lead.reverb = 0.6f;
  Track kick{Ins::Kick, 0.55f, 0.0f, {}}, hat{Ins::Shaker, 0.3f, 0.2f, {}}, snare{Ins::Clap, 0.3f, 0.6f, {}};
  Drum(kick, bars, "x.........x.....");
  Drum(hat, bars, "x.x.x.x.x.x.x.x.");
  Drum(snare, bars, "........x.......");
  s.tracks = {pad, bells, bass, lead, kick, hat, snare};
  return s;
}

Song OverearthTheme(Rng& rng) {
  Song s;
  s.bpm = 124;
  s.reverbSize = 1.4f;
  Key k{65, kLydian};  // F lydian: wide open sky, soaring and bright
  Form f{"AABBA", {{'A', {0, 1, 0, 1}}, {'B', {3, 4, 5, 4}}}};
  std::vector<int> ch = Bars(f);
  int bars = static_cast<int>(ch.size());
  s.beats = bars * 4.0f;
  Track pad{Ins::Pad, 0.45f, 0.6f, {}};
  Pad(pad, k, ch, -1);
  Track harp{Ins::Pluck, 0.45f, 0.5f, {}};
  Arp(harp, k, ch, "0123432101234321", 0);
  Track bass{Ins::Bass, 0.7f, 0.1f, {}};
  Bass(bass, k, ch, "r---r---f---r-o-", -2);
  MelodyStyle st{{"x-------x---x---", "x---x---x-------", "x-x-x-------x---", "x-----------x-x-"}, 5, 15, 0.35f, 0};
  Track lead = Melody(rng, k, f, st, Ins::SawLead, 0.45f);
  lead.reverb = 0.5f;
  Track kick{Ins::Kick, 0.75f, 0.0f, {}}, snare{Ins::Snare, 0.45f, 0.4f, {}}, hat{Ins::Hat, 0.25f, 0.1f, {}}, open{Ins::OpenHat, 0.2f, 0.2f, {}};
  Drum(kick, bars, "X.....x.X.......");
  Drum(snare, bars, "....X.......X...");
  Drum(hat, bars, "xxx.xxx.xxx.xxx.");
  Drum(open, bars, "..............x.", 60, 2, 1);
  s.tracks = {pad, harp, bass, lead, kick, snare, hat, open};
  return s;
}

Song RussiaTheme(Rng& rng) {
  Song s;
  s.bpm = 152;
  s.reverbSize = 0.9f;
  Key k{57, kHarmonicMinor};  // A harmonic minor: a stomping folk dance in the snow
  Form f{"AABBAB", {{'A', {0, 3, 4, 0}}, {'B', {5, 3, 4, 4}}}};
  std::vector<int> ch = Bars(f);
  int bars = static_cast<int>(ch.size());
  s.beats = bars * 4.0f;
  // Oom-pah: bass on the beat, chord stabs on the off-beat.
  Track bass{Ins::Bass, 0.8f, 0.05f, {}};
  Bass(bass, k, ch, "r.......f.......", -2);
  Track stabs{Ins::Accordion, 0.25f, 0.2f, {}};
  Arp(stabs, k, ch, ".1.1.1.1", 0, 0.5f);
  Arp(stabs, k, ch, ".2.2.2.2", 0, 0.5f);
  // Balalaika tremolo: fast repeated plucks of the chord's fifth and root.
  Track bala{Ins::Pluck, 0.35f, 0.3f, {}};
  Arp(bala, k, ch, "22220000222200003333222200002222", 1, 0.125f);
  MelodyStyle st{{"x-x-x-x-x---x---", "x-x-x-x-x-x-x---", "x---x-x-x---x---", "x-x-x---x-x-x---"}, 2, 11, 0.2f, 0};
  Track lead = Melody(rng, k, f, st, Ins::Accordion, 0.5f);
  Track kick{Ins::Kick, 0.8f, 0.0f, {}}, snare{Ins::Snare, 0.5f, 0.2f, {}}, hat{Ins::Hat, 0.25f, 0.05f, {}}, tom{Ins::Tom, 0.5f, 0.2f, {}};
  Drum(kick, bars, "X.......X.......");
  Drum(snare, bars, "....X.......X...");
  Drum(hat, bars, "..x...x...x...x.");
  Fills(tom, bars, 4, "X.X.X.X.x.x.X.X.", 52);
  s.tracks = {bass, stabs, bala, lead, kick, snare, hat, tom};
  return s;
}

}  // namespace

void RegisterMusic(Producers& p) {
  const std::pair<const char*, Song (*)(Rng&)> songs[] = {{"Music/MenuTheme", MenuTheme},
                                                          {"Music/OverworldTheme", OverworldTheme},
                                                          {"Music/AtlantisTheme", AtlantisTheme},
                                                          {"Music/OverearthTheme", OverearthTheme},
                                                          {"Music/RussiaTheme", RussiaTheme}};
  for (const auto& [path, fn] : songs) {
    auto make = fn;
    p.Sound(path, [make](SoundJob& j) {
      Song song = make(j.rng);
      return Sequencer::Render(song, j.rng.Next());
    });
  }
}
