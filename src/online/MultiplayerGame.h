#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Canvas;
class MultiplayerPlayer;
class NetworkView;
class Transform;
struct Template;

// Puts this device's player into the online match: creates its airplane over the network,
// hands it the audio manager and moves it to a spawn point, and draws the scene's canvas
// through its camera.
class MultiplayerGame : public Component {
 public:
  const Template* player = nullptr;
  Ref<Canvas> canvas;
  Ref<NetworkView> audioMan;
  std::vector<Ref<Transform>> spawnPoints;

  // The airplane this device created, once it exists.
  Ref<MultiplayerPlayer> created;

  void Awake() override;
  void Start() override;
};
