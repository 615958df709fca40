/*
 * Reads the radio's pitch range, volumes and death-call limits, each held to a range.
 */
#include "content/data/RadioData.h"

#include "content/kit/DataNode.h"

RadioData RadioData::Read(const DataNode& node) {
  RadioData r;
  // Beyond these the synthesised voices stop sounding like speech.
  r.minPitch = node["minPitch"].Float(0.5f, 2.0f);
  // minPitch must be read first, as it is the floor here: 0.9 allows 0.9 to 2.0.
  r.maxPitch = node["maxPitch"].Float(r.minPitch, 2.0f);
  r.voiceVolume = node["voiceVolume"].Float(0.0f, 1.0f);
  r.clickVolume = node["clickVolume"].Float(0.0f, 1.0f);
  r.distressSeconds = node["distressSeconds"].Float(0.0f, 60.0f);
  r.maxWaitingDeathLines = node["maxWaitingDeathLines"].Int(0, 16);
  return r;
}
