#include "content/data/GameOverData.h"

#include "content/kit/DataNode.h"

GameOverData GameOverData::Read(const DataNode& node) {
  GameOverData g;
  // Under a second is too short to read the offer; a minute keeps a run waiting on nothing.
  g.secondsToPress = node["secondsToPress"].Float(1.0f, 60.0f);
  // 0 would never move the counters; 1 jumps straight to the result.
  g.textLerpSpeed = node["textLerpSpeed"].Float(0.001f, 1.0f);
  g.countingUp = SoundData::Read(node["countingUp"]);
  g.impact = SoundData::Read(node["impact"]);
  return g;
}
