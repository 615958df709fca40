#pragma once

#include <glm/glm.hpp>

#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Collider2D;
class Move;
class NetworkView;
class Slider;
class uiSine;
struct Template;

// A person under a parachute drifting through the play area. The airplane rescues one by
// staying on it for `timeToPickup` seconds while a bar fills; a rescue is worth score and
// upgrade points. Parachuters leave at the "Bounds" edge, and vanish once the run holds as
// many upgrade points as it may.
//
// Online (`multiplayer`) the master client's copy decides who rescued it (see PickupReferee)
// and sends "Pickup" on the rescuer's airplane.
class Parachuter : public Component {
 public:
  static constexpr int kRescueScore = 3;
  static constexpr int kRescuePoints = 2;

  Ref<Slider> pickupSlider;
  float pickupTime = 0.0f;
  float timeToPickup = 1.0f;
  const Template* explosion = nullptr;
  bool touchingPlayer = false;
  Ref<Move> move;
  Sound collectingSound;
  Sound collectSound;
  // Wobbles while the airplane is on the parachuter; optional.
  Ref<uiSine> sine;
  glm::vec3 startRot{0.0f};
  glm::vec3 startSize{1.0f};
  bool multiplayer = false;
  // Online: the airplane on the parachuter, which gets the rescue.
  Ref<NetworkView> whoTouched;

  void Pickup();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void EaseToRest();
  void SetDrifting(bool on);
  bool OverTheCap() const;
  void PickupOnline();

  // Online, on a copy that does not decide: rescued here, hidden until the removal arrives.
  bool taken_ = false;
};
