/*
 * Picks a clip at random, testing for an empty list before drawing.
 */
#include "shared/Sound.h"

#include "platform/engine/Random.h"

std::shared_ptr<AudioClip> Sound::sound() const {
  if (sounds.empty()) return nullptr;
  return sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(sounds.size())))];
}
