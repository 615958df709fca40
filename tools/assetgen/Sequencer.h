#pragma once

#include <vector>

#include "Rng.h"
#include "Signal.h"

// A small pattern sequencer with a handful of synthesised instruments. A song is a list of
// tracks of notes in beats; it renders to a loop whose end runs on into its start (release tails
// and echoes wrap around), so it repeats without a seam.
class Sequencer {
 public:
  enum class Instrument { PulseLead, SawLead, Bass, Pad, Pluck, Bell, Accordion, Kick, Snare, Hat, OpenHat, Clap, Shaker, Tom };

  struct Note {
    float beat = 0;
    float length = 1;
    float midi = 60;
    float velocity = 1;
  };
  struct Track {
    Instrument instrument = Instrument::PulseLead;
    float gain = 1;
    // How much of the track goes to the shared reverb.
    float reverb = 0.2f;
    std::vector<Note> notes;
  };
  struct Song {
    float bpm = 120;
    float beats = 64;
    float reverbSize = 1.0f;
    // Eighth notes played long-short by this fraction (0 = straight).
    float swing = 0;
    std::vector<Track> tracks;
  };

  static Signal Render(const Song& song, uint64_t seed);
};
