/*
 * Awake ties the view's "Message" call to a handler that builds each line locally from the
 * template.
 */
#include "online/KillfeedManager.h"

#include "online/Killfeed.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"

void KillfeedManager::Awake() {
  if (!view) view = GetComponent<NetworkView>();
  if (view && NetworkService::Find()) view->On("Message", this, &KillfeedManager::Message);
}

void KillfeedManager::Message(std::string message) {
  if (!gmo) return;
  GameObject* line = Instantiate(gmo, transform()->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!line) return;
  line->transform()->SetParent(transform(), false);
  // The timer starts before the component lookup, so even a line without a Killfeed goes after
  // five seconds.
  Destroy(line, kLineSeconds);
  if (auto* feed = line->GetComponent<Killfeed>()) {
    feed->Message(message);
    feed->parent = transform();
  }
}
