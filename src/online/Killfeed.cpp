/*
 * Each line watches its own place under the parent and destroys its own object, so no manager
 * trims the stack.
 */
#include "online/Killfeed.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void Killfeed::Message(const std::string& message) {
  if (text) text->text = message;
}

void Killfeed::Update() {
  if (!parent || parent->childCount() <= kMaxLines || parent->GetChild(0) != transform()) return;
  Destroy(gameObject());
}
