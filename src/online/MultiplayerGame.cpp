#include "online/MultiplayerGame.h"

#include "online/MultiplayerPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/ui/Canvas.h"

void MultiplayerGame::Awake() {
  NetworkService* service = NetworkService::Find();
  // Connected but in no room (the scene opened directly) is as good as offline: nobody
  // could see this airplane, and nothing could be created over the network.
  if (!service || !service->isConnected() || !service->inRoom() || !player) {
    SceneManager::LoadScene("Menu");
    return;
  }
  GameObject* root = service->Instantiate(player->name, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!root) {
    SceneManager::LoadScene("Menu");
    return;
  }
  auto* plane = root->GetComponent<MultiplayerPlayer>();
  if (!plane) plane = root->GetComponentInChildren<MultiplayerPlayer>(true);
  root->name = " __ Player " + service->nickname() + " " + std::to_string(Random::Range(0, 20)) + " __";
  if (!plane) return;
  created = plane;
  plane->audioManager = audioMan;
  // Every life starts at one of the spawn points, this first one included.
  for (const Ref<Transform>& spawn : spawnPoints) {
    if (spawn) plane->spawnPoints.push_back(spawn->position());
  }
  if (!plane->spawnPoints.empty())
    plane->transform()->SetPosition(plane->spawnPoints[Random::Range(0, static_cast<int>(plane->spawnPoints.size()))]);
}

void MultiplayerGame::Start() {
  // The scene may already be on its way back to the menu, with no player made.
  MultiplayerPlayer* local = MultiplayerPlayer::instance.get();
  if (canvas && local && local->mainCam) canvas->worldCamera = local->mainCam;
}
