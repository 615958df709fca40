#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "shared/Gun.h"

class Airplane;
class Animator;
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class Shooter;
class SpriteRenderer;
class Transform;
struct AirplaneData;
struct GameTemplates;
struct GunData;
struct Template;

// A gun record from its data and its bullet template.
Gun MakeGun(const GunData& data, const Template* bullet);

// The parts of an airplane that both the run's and the online match's airplane have.
struct AirplaneBody {
  GameObject* root = nullptr;
  BoxCollider2D* collider = nullptr;
  Transform* visual = nullptr;     // the turned child holding the picture and the muzzle
  SpriteRenderer* sprite = nullptr;
  Transform* firePoint = nullptr;
  GameObject* shield = nullptr;
  Animator* shieldAnimator = nullptr;
  GameObject* healEffect = nullptr;
  Animator* animator = nullptr;    // "Fire" and "Nitro"
};

// The body of either airplane on `root`, tagged Player: its hit box, the picture of `skin`
// (the plain airplane when there is none) with the cracks and smoke of its health, the
// shield and heal flash, its animations, and `shooter`'s three guns of `guns` firing
// `bullets` (in GunData::kKeys order).
AirplaneBody BuildAirplaneBody(GameObject* root, Shooter* shooter, const AirplaneData& data,
                               const std::array<GunData, 3>& guns, const std::array<const Template*, 3>& bullets,
                               const std::string& skin);

// The nitro's speed lines, under `parent` (or on their own) at `local`.
ParticleSystem* BuildSpeedLines(Transform* parent, glm::vec3 local);

// The player's airplane, built whole at its place by the screen's left edge: the picture of
// `skin` (the plain airplane when there is none), the cracks and smoke of its health, the
// shield, the pickup effects and the three guns of `guns` with the bullets and flash of
// `templates`. It asks nothing of the run around it, so any scene can fly it.
Airplane* BuildAirplane(const AirplaneData& data, const std::array<GunData, 3>& guns, const GameTemplates& templates,
                        const std::string& skin);
