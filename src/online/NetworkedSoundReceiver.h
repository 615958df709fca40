#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioManager;
class NetworkView;

// Takes the "PlayNetworkedSound" calls addressed to the audio manager's view and plays them
// through the manager at the airplane they name, after checking the numbers they carry.
class NetworkedSoundReceiver : public Component {
 public:
  Ref<AudioManager> manager;
  Ref<NetworkView> view;

  void PlayNetworkedSound(std::string audioClip, float volume, float spatialBlend, int32_t transformID,
                          float minDistance, float maxDistance, bool parent);

  void Awake() override;
};
