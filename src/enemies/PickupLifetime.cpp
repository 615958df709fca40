#include "enemies/PickupLifetime.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"

void PickupLifetime::Update() {
  age_ += Time::deltaTime();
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
