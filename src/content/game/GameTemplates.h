#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

struct GameData;
class Engine;
class GameObject;
class Rigidbody2D;
struct Template;

// The templates a run copies from: the persistent Bootstrapper, each gun's bullet, the one
// muzzle flash, the hit spark, the airplane's explosion and the health bar's burst.
struct GameTemplates {
  const Template* bootstrapper = nullptr;
  std::array<const Template*, 3> bullets{};  // in GunData::kKeys order
  const Template* muzzleFlash = nullptr;
  const Template* hitEffect = nullptr;
  const Template* playerDeath = nullptr;
  const Template* healthLoose = nullptr;

  static GameTemplates Register(Engine& engine, const GameData& data);
};

// What every player bullet is, in a run or a match: its picture, a body that flies without
// gravity and does not tunnel, and a trigger box of the gun's bullet size.
Rigidbody2D* BuildBulletBody(GameObject& root, const std::string& sprite, glm::vec2 size);

// The persistent Bootstrapper's template, which the menu copies too; registering it again
// returns the one there is.
const Template* RegisterBootstrapperTemplate(Engine& engine);
