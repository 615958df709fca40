/*
 * Keeps an airplane with a brain for each bot in the room while this device is the master client.
 * Update walks the room's players, looks up each bot's airplane, and then takes it over, waits for
 * it, or launches a new one. What it knows of each bot is kept in a map by player number that is
 * rebuilt on each pass.
 */
#include "online/BotSquad.h"

#include "online/BotBrain.h"
#include "online/MultiplayerPlayer.h"
#include "shared/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Slider.h"

void BotSquad::Update() {
  NetworkService* service = NetworkService::Find();
  if (!service || !service->inRoom() || !service->isMasterClient() || !player) return;
  double now = Time::timeAsDouble();
  std::map<int32_t, Seat> kept;
  for (const NetPlayer& p : service->players()) {
    if (!p.isBot) continue;
    Seat seat = seats_.count(p.number) ? seats_[p.number] : Seat{};
    if (!seat.plane) seat.plane = FindAirplane(p.number);
    if (MultiplayerPlayer* plane = seat.plane.get()) {
      // Still the last master's until the hand-over reaches this device.
      if (plane->isMine() && !plane->GetComponent<BotBrain>()) TakeOver(*plane, p);
      seat.missingSince = -1.0;
    } else if (seat.missingSince < 0.0) {
      // The first pass without an airplane only starts the clock: missed at 10.0 with a wait of
      // 0.5, it is launched by the first update from 10.5 on.
      seat.missingSince = now;
    } else if (now - seat.missingSince >= missingSeconds) {
      // If the launch yields nothing, the cleared clock makes the next try wait the full time
      // again.
      seat.plane = Launch(p);
      seat.missingSince = -1.0;
    }
    kept[p.number] = seat;
  }
  // Seats that went: the server takes their airplanes away with them.
  seats_ = std::move(kept);
}

int BotSquad::flying() const {
  int n = 0;
  for (const auto& [number, seat] : seats_) {
    // Seats stay in the map when this device stops being master, so ownership is tested here too.
    if (seat.plane && seat.plane->isMine()) ++n;
  }
  return n;
}

MultiplayerPlayer* BotSquad::FindAirplane(int32_t bot) const {
  for (GameObject* o : GameObject::FindGameObjectsWithTag(Tags::kPlayer)) {
    auto* plane = o->GetComponent<MultiplayerPlayer>();
    if (plane && !o->destroying() && plane->view && plane->view->ownerNumber == bot && plane->view->ownerIsBot)
      return plane;
  }
  return nullptr;
}

std::string BotSquad::GunOf(int32_t bot) const {
  // The number alone picks the gun, so a new master with the same list gives a bot the same one:
  // bot 4 of three guns gets 4 % 3 = 1, "Minigun".
  return guns.empty() ? std::string() : guns[static_cast<size_t>(bot) % guns.size()];
}

MultiplayerPlayer* BotSquad::Launch(const NetPlayer& bot) {
  NetworkService* service = NetworkService::Find();
  glm::vec3 at = spawnPoints.empty() ? glm::vec3(0.0f) : spawnPoints[Random::Range(0, static_cast<int>(spawnPoints.size()))];
  GameObject* root = service->InstantiateAs(bot.number, player->name, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!root) return nullptr;
  root->name = " __ " + bot.nickname + " __";
  auto* plane = root->GetComponent<MultiplayerPlayer>();
  if (!plane) return nullptr;
  plane->audioManager = audioMan;
  plane->spawnPoints = spawnPoints;
  // Before its Start, which arms it.
  plane->gunOverride = GunOf(bot.number);
  plane->transform()->SetPosition(at);
  // Holds it at its spawn point until the brain first steers.
  plane->targetPos = at;
  auto* brain = root->AddComponent<BotBrain>();
  brain->plane = plane;
  // Runs last, so that the tuning can replace the brain's defaults and finds its plane already
  // set.
  if (tuneBrain) tuneBrain(*brain);
  return plane;
}

void BotSquad::TakeOver(MultiplayerPlayer& plane, const NetPlayer& bot) {
  // The copy here followed the last master's; what only the owner counted comes from what
  // every device knows: the room's score, the health bar, whether it is down.
  plane.audioManager = audioMan;
  plane.spawnPoints = spawnPoints;
  plane.gunOverride = GunOf(bot.number);
  // Launch leaves the arming to Start; here the gun is chosen directly.
  plane.ChooseGunByName(plane.gunOverride);
  plane.Upgrade();
  plane.score = bot.score;
  if (plane.healthSliderWorld) plane.health = plane.healthSliderWorld->value();
  // A disabled collider counts as down. The new brain then starts its respawn wait from its own
  // first update, not from the moment of death.
  plane.dead = plane.collider && !plane.collider->enabled();
  plane.targetPos = plane.transform()->position();
  auto* brain = plane.gameObject()->AddComponent<BotBrain>();
  brain->plane = &plane;
  if (tuneBrain) tuneBrain(*brain);
}
