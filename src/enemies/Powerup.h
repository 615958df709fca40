#pragma once

#include <glm/glm.hpp>

#include "enemies/PowerupType.h"
#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Collider2D;
class Move;
class NetworkView;
class Slider;
class uiSine;
struct Template;

// A pickup that drifts through the play area and gives the airplane that touches it health,
// a shield, a nitro boost or coins. With a hold time (`delay`) the airplane must stay on it
// while a bar fills; without one the first touch collects it. It leaves the game at the
// "RealBounds" edge, beyond the edge that ends bullets.
//
// Online (`multiplayerPlayer`) every device holds a copy; the master client's copy decides
// who takes it (see PickupReferee) and hands the effect to that airplane's device with
// "PowerupInner".
class Powerup : public Component {
 public:
  PowerupType type = PowerupType::Health;
  const Template* collectEffect = nullptr;
  float duration = 0.0f;
  float delay = 0.0f;
  bool multiplayerPlayer = false;
  Ref<Slider> slid;
  bool touchingPlayer = false;
  float y = 0.0f;
  Ref<Collider2D> collidera;
  Ref<Move> move;
  Sound collectSound;
  // Wobbles while the airplane holds the pickup; optional.
  Ref<uiSine> sin;
  // The rest pose it eases back to while nobody holds it. Both default to zero, so a
  // template must set them or the pickup shrinks away.
  glm::vec3 startSize{0.0f};
  glm::vec3 startRot{0.0f};
  // Added to the run's coins when a Coin pickup is collected: the airplane itself gains
  // nothing from that kind.
  int coins = 0;
  // Online: the airplane on the pickup, whose device gets the effect.
  Ref<NetworkView> whoTouched;

  void C0llect(Collider2D* collision);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void EaseToRest();
  void SetDrifting(bool on);
  // Online: hands the effect over (the deciding copy) or waits for that removal (the others).
  void CollectOnline();
  void ShowEffect();
  void PlayCollectSound();

  // Online, on a copy that does not decide: taken here, hidden until the removal arrives.
  bool taken_ = false;
};
