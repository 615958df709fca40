#pragma once

#include "content/kit/SoundData.h"

class DataNode;

// The game-over screen as data/game.json sets it ("gameOver").
struct GameOverData {
  float secondsToPress = 8.0f;  // how long the revive is offered
  float textLerpSpeed = 0.08f;  // the count-up's easing per frame
  SoundData countingUp;
  SoundData impact;

  static GameOverData Read(const DataNode& node);
};
