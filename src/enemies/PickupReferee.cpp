/*
 * Finds who touched an online pickup, tells whether this copy decides, and removes or hides it.
 */
#include "enemies/PickupReferee.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/physics/Collider2D.h"

namespace PickupReferee {

NetworkView* ToucherView(Collider2D& other) { return other.gameObject()->GetComponentInParent<NetworkView>(); }

bool Decides(const Component& pickup) {
  const NetworkView* own = pickup.GetComponent<NetworkView>();
  NetworkService* service = NetworkService::Find();
  // Outside a room the answer is false even for an owned pickup.
  return own && own->isMine() && service && service->inRoom();
}

void RemoveEverywhere(GameObject& pickup) {
  if (NetworkService* service = NetworkService::Find()) service->Destroy(&pickup);
}

void Show(GameObject& pickup, bool shown) {
  for (Transform* child : pickup.transform()->children()) {
    // Parachuter calls this every frame, so children already in the wanted state are skipped; the
    // root is never switched.
    if (child->gameObject()->activeSelf() != shown) child->gameObject()->SetActive(shown);
  }
}

}  // namespace PickupReferee
