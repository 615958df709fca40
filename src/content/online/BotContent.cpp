/*
 * Creates the bot squad's object and hands it the player template, the audio view, and the spawn
 * points and guns from the online data. The tuning goes in as a callback, which the squad can run
 * on a brain once it has one.
 */
#include "content/online/BotContent.h"

#include "content/data/OnlineData.h"
#include "online/BotBrain.h"
#include "online/BotSquad.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkView.h"

void BuildBotSquad(const OnlineData& online, const Template* player, NetworkView* audio) {
  auto* squad = GameObject::Create("Bot Squad")->AddComponent<BotSquad>();
  squad->player = player;
  squad->audioMan = audio;
  for (glm::vec2 p : online.spawnPoints) squad->spawnPoints.emplace_back(p, 0.0f);
  squad->guns = online.bots.guns;
  // Copied into the callback, which may outlive `online`.
  BotData tuning = online.bots;
  squad->tuneBrain = [tuning](BotBrain& brain) {
    brain.reactionSeconds = tuning.reactionSeconds;
    brain.aimSpreadDegrees = tuning.aimSpreadDegrees;
    brain.leadFraction = tuning.leadFraction;
    brain.bulletTravelSpeed = tuning.bulletTravelSpeed;
    brain.aimDegrees = tuning.aimDegrees;
    brain.fireRange = tuning.fireRange;
    brain.standOff = tuning.standOff;
    brain.pickupRange = tuning.pickupRange;
    brain.respawnSeconds = tuning.respawnSeconds;
    brain.spawnGraceSeconds = tuning.spawnGraceSeconds;
  };
}
