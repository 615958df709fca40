#pragma once

#include <array>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class ScriptedInput;

// A stand-in player for measuring how hard the worlds are. It plays through the same pointer
// a person would: it moves the pointer onto the nearest enemy ahead, with the lag of a hand
// that follows what the eye sees, holds it down to fire, steers onto pickups and parachuters
// drifting in, spends upgrade points through the upgrade buttons and continues past the stage
// choice. When the run is decided it reports one line and asks the program to end.
class Autopilot : public Component {
 public:
  // How a run ended for the report: the world was finished, the airplane died, or the program
  // stopped first.
  enum class Outcome { Completed, Died, Unfinished };

  struct Result {
    std::string world;
    Outcome outcome = Outcome::Unfinished;
    int wave = 0;   // the last wave started, counted from 1
    int waves = 0;  // the world's waves, without the end-of-world entry
    float seconds = 0.0f;
    int score = 0;
    int upgrades = 0;  // points spent
  };

  ScriptedInput* input = nullptr;
  // Seconds between seeing where a target is and starting to move there, and then for the
  // hand to close most of the gap.
  float reaction = 0.25f;
  float aimLag = 0.18f;
  // How far (world units) the hand wanders about the point it aims at: nobody holds a finger
  // dead on a moving airplane.
  float aimError = 1.0f;
  // Seconds between two upgrade points, and before pressing on past the stage choice.
  float upgradeEvery = 0.6f;
  float stageChoiceWait = 1.0f;
  // How far ahead of the airplane (world units) a pickup is worth flying onto.
  float pickupReach = 7.0f;
  bool quitWhenDone = true;
  // Receives the result line; standard output when unset.
  std::function<void(const std::string&)> report;

  // "autopilot world=Overworld outcome=died wave=4 waves=11 lastWave=0 completed=0 ..."
  static std::string ResultLine(const Result& result);

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  glm::vec3 Target(bool& fire) const;
  void Steer(glm::vec3 target, bool fire);
  void SpendPoints();
  void PassStageChoice();
  void WatchTheRun();
  void Finish(Outcome outcome);

  struct Seen {
    float at = -1.0f;
    glm::vec3 target{0.0f};
    bool fire = false;
  };
  // What the eye saw over the last second, one entry a frame; the hand acts on the entry
  // `reaction` seconds old.
  std::array<Seen, 90> seen_{};
  size_t seenNext_ = 0;
  Seen Recall(const Seen& now) const;

  glm::vec3 hand_{0.0f};
  float nextUpgradeAt_ = 0.0f;
  float stageChoiceSince_ = -1.0f;
  int upgradeTurn_ = 0;
  int waveReached_ = 0;
  bool done_ = false;
};
