/*
 * Retries from Update each frame until a manager exists to play through.
 */
#include "audio/PlaySoundOnAwake.h"

#include "audio/AudioManager.h"

void PlaySoundOnAwake::Update() {
  if (played || !AudioManager::instance) return;
  played = true;
  AudioManager::instance->PlaySound(sound, nullptr);
}
