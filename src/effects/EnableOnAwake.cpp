/*
 * Skips empty references and objects that are already showing.
 */
#include "effects/EnableOnAwake.h"

#include "platform/engine/GameObject.h"

void EnableOnAwake::Awake() {
  for (const Ref<GameObject>& o : enable) {
    if (o && !o->activeInHierarchy()) o->SetActive(true);
  }
}
