/*
 * Registers a handler for sound calls on the view, then turns each call's raw numbers and view
 * number into a sound the audio manager can play.
 */
#include "online/NetworkedSoundReceiver.h"

#include "audio/AudioManager.h"
#include "online/RemoteNumbers.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"

void NetworkedSoundReceiver::Awake() {
  // A reference that is already set wins; only empty ones are looked up.
  if (!manager) manager = GetComponent<AudioManager>();
  if (!view) view = GetComponent<NetworkView>();
  if (view && NetworkService::Find()) view->On("PlayNetworkedSound", this, &NetworkedSoundReceiver::PlayNetworkedSound);
}

void NetworkedSoundReceiver::PlayNetworkedSound(std::string audioClip, float volume, float spatialBlend,
                                                int32_t transformID, float minDistance, float maxDistance,
                                                bool parent) {
  // The finite test must come before the clamps: both comparisons in Clamp are false for a NaN,
  // which would come out unchanged.
  if (!manager || !RemoteNumbers::Finite({volume, spatialBlend, minDistance, maxDistance})) return;
  volume = RemoteNumbers::Clamp(volume, 0.0f, RemoteNumbers::kMaxVolume);
  spatialBlend = RemoteNumbers::Clamp(spatialBlend, 0.0f, 1.0f);
  minDistance = RemoteNumbers::Clamp(minDistance, 0.0f, RemoteNumbers::kMaxDistance);
  // The clamped minimum is the lower bound, so the range never inverts: 50 and 20 become 50 and
  // 50.
  maxDistance = RemoteNumbers::Clamp(maxDistance, minDistance, RemoteNumbers::kMaxDistance);
  // A sender that has gone leaves no place: the sound plays at the manager's home.
  Transform* at = nullptr;
  if (NetworkService* service = NetworkService::Find()) {
    if (NetworkView* source = service->FindView(transformID)) at = source->transform();
  }
  manager->PlayNetworkedSound(audioClip, volume, spatialBlend, at, minDistance, maxDistance, parent);
}
