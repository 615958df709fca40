#pragma once

class DataNode;

// The radio chatter as data/game.json sets it ("radio"); its clips are the catalogue's
// radio groups.
struct RadioData {
  float minPitch = 0.85f;  // idle lines; the other lines have their own fixed ranges
  float maxPitch = 1.2f;
  float voiceVolume = 0.9f;
  float clickVolume = 0.5f;
  float distressSeconds = 5.0f;  // the window of distress calls after a run's first death
  int maxWaitingDeathLines = 2;  // kill remarks held for a free clip; more are dropped

  static RadioData Read(const DataNode& node);
};
