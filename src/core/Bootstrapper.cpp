/*
 * Keeps its object across scene loads and publishes itself through `instance`.
 */
#include "core/Bootstrapper.h"

#include "platform/engine/Engine.h"

void Bootstrapper::Awake() {
  DontDestroyOnLoad(gameObject());
  instance = this;
}
