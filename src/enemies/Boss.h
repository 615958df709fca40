#pragma once

#include <functional>
#include <vector>

#include "enemies/BossTick.h"
#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Transform;
struct Template;

// A boss's attack: it holds its home x, plays a pattern of shots and lasers recorded in
// advance, kicks back with every shot and glides to the height the player had then. Its
// health and death are the Enemy's on the same object.
//
// In authoring mode (`create`) the keys A (shot) and S (laser) fire at once and append a
// tick, so that a designer can play a pattern in and write it out.
class Boss : public Component {
 public:
  std::vector<BossTick> bossTicks;  // in ascending timet; grows in authoring mode
  const Template* bul = nullptr;
  // Fired as a laser only when its name holds "Laser": it rides on the muzzle.
  const Template* lase = nullptr;
  Ref<Transform> shootPoint;
  Sound shootSound;
  float shootSpeed = 10.0f;
  const Template* muzzleFlash = nullptr;
  float y = 0.0f;
  float x = 0.0f;
  float lerp = 0.125f;
  int i = 0;
  bool create = false;

  // The wave that brings a boss in counts as cleared with one enemy left on screen. A boss
  // that holds the wave takes a second place in that count while it lives, so the world's
  // end waits for its death.
  bool holdsWave = false;
  // Authoring mode: told after every tick appended, so the pattern can be written out as it
  // grows and nothing is lost when the game is closed.
  std::function<void(const Boss&)> recorded;

  // Seconds since this boss was created: the clock its pattern is measured on.
  double age() const;
  void Shoot(const Template* bula);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Record(const Template* bula);

  double bornAt_ = 0.0;
  bool holding_ = false;
};
