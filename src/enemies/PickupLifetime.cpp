#include "enemies/PickupLifetime.h"

#include "enemies/Spawner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"

void PickupLifetime::Awake() {
  // Every device's spawner keeps the room's pace from the pickups it sees appear.
  if (Spawner::instance) Spawner::instance->PickupPlaced(*gameObject());
}

void PickupLifetime::Update() {
  // On the real clock, as the spawner's pace: an ad on the master's screen does not hold the
  // room's pickups.
  age_ += Time::unscaledDeltaTime();
  if (age_ < seconds) return;
  NetworkService* service = NetworkService::Find();
  const NetworkView* view = GetComponent<NetworkView>();
  if (!service || !service->inRoom() || !view) {
    Destroy(gameObject());
    return;
  }
  // Once: the removal takes effect at the end of the frame.
  if (view->isMine() && !gameObject()->destroying()) service->Destroy(gameObject());
}
