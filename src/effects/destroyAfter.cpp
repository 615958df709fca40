/*
 * Runs a timed routine that ends by destroying or deactivating its object, started on enabling or
 * by Startdo.
 */
#include "effects/destroyAfter.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void destroyAfter::OnEnable() {
  if (doItYa) StartRoutine(DoIt());
}

// Starts the count whatever doItYa says.
void destroyAfter::Startdo() { StartRoutine(DoIt()); }

Routine destroyAfter::DoIt() {
  co_await Wait(after);
  if (destroy) {
    Destroy(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}
