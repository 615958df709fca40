#include "content/online/OnlinePickups.h"

#include <array>
#include <string>

#include "content/data/GameData.h"
#include "content/game/PickupContent.h"
#include "core/Move.h"
#include "enemies/Parachuter.h"
#include "enemies/PickupLifetime.h"
#include "enemies/Powerup.h"
#include "enemies/Spawner.h"
#include "shared/RoomCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkView.h"

namespace {

// The run's pickup with a network identity. It hovers where the master placed it instead of
// drifting: with no position updates every screen then shows it at the same place, so that a
// contact seen on the master's screen is one the player saw too, and a late joiner finds it
// where it is. Untaken, it goes after its lifetime.
const Template* RegisterOnline(Engine& engine, const char* name, const Template* look, float lifetime) {
  if (const Template* found = engine.FindTemplate(name)) return found;
  return engine.RegisterTemplate(Template{name, [look, lifetime](GameObject& root) {
    root.AddComponent<NetworkView>();
    look->build(root);
    if (auto* powerup = root.GetComponent<Powerup>()) powerup->multiplayerPlayer = true;
    if (auto* parachuter = root.GetComponent<Parachuter>()) parachuter->multiplayer = true;
    if (auto* move = root.GetComponent<Move>()) move->multiplier = 0.0f;
    root.AddComponent<PickupLifetime>()->seconds = lifetime;
  }});
}

}  // namespace

void BuildOnlinePickups(const GameData& data) {
  Engine& engine = Engine::Current();
  PickupTemplates run = PickupTemplates::Register(engine, data.pickups);
  const OnlineData::Pickups& p = data.online.pickups;
  // In PowerupType order, as the run's are.
  const std::array<const char*, 4> names = {kHealthPickupTemplate, kShieldPickupTemplate, kNitroPickupTemplate,
                                            kCoinPickupTemplate};
  std::array<const Template*, 4> powerups{};
  for (size_t i = 0; i < names.size(); ++i) powerups[i] = RegisterOnline(engine, names[i], run.powerups[i], p.lifetime);
  const Template* parachuter = RegisterOnline(engine, kParachuterTemplate, run.parachuter, p.lifetime);

  auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
  spawner->multiplayer = true;
  // Coins are not earned online: a coin pickup would be a prize that gives nothing, so the
  // room places only the ones that do something. Its template stays for the catalogue.
  spawner->objects = {powerups[static_cast<size_t>(PowerupType::Health)],
                      powerups[static_cast<size_t>(PowerupType::Shield)],
                      powerups[static_cast<size_t>(PowerupType::Nitro)], parachuter};
  spawner->timeBetweenSpawns = p.timeBetweenSpawns;
  spawner->startDelay = p.startDelay;
  spawner->stopSpawning = p.stopSpawning;
  Transform* points = GameObject::Create("Pickup Points")->transform();
  for (size_t i = 0; i < p.spawnPoints.size(); ++i) {
    GameObject* point = GameObject::Create("Pickup Point " + std::to_string(i), points);
    point->transform()->SetPosition(glm::vec3(p.spawnPoints[i], 0.0f));
    spawner->spawnPoints.emplace_back(point->transform());
  }
}
