#pragma once

#include <vector>

#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class ReviveButton;
class Text;

// The game-over screen's results: dims the music, then counts the run's score, coins and
// destroyed enemies up from zero to the sound of `countingUp`. The screen's own animation
// starts the count (DoSTart) and the impact sound; the controller shows and hides the screen.
class GameOver : public Component {
 public:
  Ref<Text> enemiesDestroyed, scoreText, coinsText;
  Sound countingUp;
  float score = 0.0f, coins = 0.0f, enemiesD = 0.0f;
  Ref<ReviveButton> button;
  float textLerpSpeed = 0.1f;
  Sound gameOverImpact;
  Ref<GameObject> continueGO;
  // Panels of the run that must not stand behind this screen (the stage choice): put away
  // while it shows, and given back when it goes if they were up.
  std::vector<Ref<GameObject>> coveredPanels;

  void DoSTart();
  void Display();
  Routine countUp();
  void ImpactSound();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void WriteCounters();
  void CoverPanels();
  std::vector<Ref<GameObject>> putAway_;
};
