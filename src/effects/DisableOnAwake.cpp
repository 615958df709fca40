/*
 * Skips empty references and objects that are not showing.
 */
#include "effects/DisableOnAwake.h"

#include "platform/engine/GameObject.h"

void DisableOnAwake::Awake() {
  for (const Ref<GameObject>& o : disable) {
    if (o && o->activeInHierarchy()) o->SetActive(false);
  }
}
