#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Game;
class GameObject;
class SettingsPanel;

// Holds a run still while the player is away: Escape, or the window losing the focus, shows
// the pause panel and stops scaled time; resume gives back the time scale the run had (the
// upgrade screen keeps its own pause), and the panel's menu control banks the run's coins
// and leaves. The time scale is changed in Update, so the frame in progress runs out as it
// began and the next one is the first to stand still.
class RunPause : public Component {
 public:
  enum class State : uint8_t { Running, Paused, Leaving };

  Ref<GameObject> panel;
  Ref<Game> game;
  Ref<SettingsPanel> settings;  // opened from the panel; Escape closes it before resuming
  const char* menuScene = "Menu";

  void Pause();
  void Resume();
  void ToMenu();
  State state() const { return state_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  State state_ = State::Running;
  float timeScaleBefore_ = 1.0f;
  bool wasFocused_ = true;
};
