/*
 * Both handlers play their sound through the shared audio manager and do nothing without one.
 */
#include "effects/uiButton.h"

#include "audio/AudioManager.h"

void uiButton::Hover() {
  if (AudioManager::instance) AudioManager::instance->PlaySound(hoverSound, nullptr);
}

void uiButton::Click() {
  if (AudioManager::instance) AudioManager::instance->PlaySound(clickSound, nullptr);
}
