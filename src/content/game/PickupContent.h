#pragma once

#include <array>

class Engine;
struct PickupData;
struct Template;

// The templates of the run's pickups: "PowerupHealth", "PowerupShield", "PowerupNitro",
// "PowerupCoin" (in PowerupType order) and "Parachuter", with their collect effects.
struct PickupTemplates {
  std::array<const Template*, 4> powerups{};
  const Template* parachuter = nullptr;

  // Registers them on the first call and finds them on every later one, so each run's scene
  // can ask again.
  static PickupTemplates Register(Engine& engine, const PickupData& data);
};

// The two spawners that bring powerups and parachuters into every world's run.
void BuildPickups(const PickupData& data);
