/*
 * Turns each sound request into a loan of one pooled player: find an idle one, fill in its audio
 * source, start it, and pass the clip's length to SoundPlayer::Complete, which schedules the
 * return. The player's isPlaying flag marks the loan; it is set here and cleared by the player
 * when it comes home. Sounds named by other players are first put into tempSound and then take the
 * same path as local ones.
 */
#include "audio/AudioManager.h"

#include "audio/SoundPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

void AudioManager::Awake() { instance = this; }

SoundPlayer* AudioManager::FirstIdle() const {
  for (const Ref<SoundPlayer>& p : list) {
    if (p && !p->isPlaying) return p.get();
  }
  return nullptr;
}

void AudioManager::PlaySound(const Sound& sound, Transform* parent) {
  // The final false means no following: the player is placed once and stays there if the parent
  // moves on.
  _PlaySound(sound, sound.spatialBlend, parent, sound.minDistance, sound.maxDistance, false);
}

void AudioManager::_PlaySound(const Sound& sound, float spatialBlend, Transform* position, float minDistance,
                              float maxDistance, bool parent) {
  SoundPlayer* player = FirstIdle();
  if (!player) return;
  std::shared_ptr<AudioClip> clip = sound.sound();
  if (!clip || !player->sound) return;  // nothing to play: the player stays free
  player->gameObject()->SetActive(true);
  player->isPlaying = true;
  AudioSource* source = player->sound.get();
  source->outputAudioMixerGroup = sound.AudioMixer;
  source->clip = clip;
  source->volume = sound.volume;
  source->maxDistance = maxDistance;
  source->minDistance = minDistance;
  source->spatialBlend = spatialBlend;
  source->Play();
  player->Complete(clip->length(), position, parent);
}

void AudioManager::PlaySoundNotRandomized(const Sound& sound, int whichSound) {
  SoundPlayer* player = FirstIdle();
  if (!player || !player->sound) return;
  // With three clips, 0 to 2 pass; -1, 3 or an empty slot returns before isPlaying is set, so the
  // player stays idle.
  if (whichSound < 0 || whichSound >= static_cast<int>(sound.sounds.size()) || !sound.sounds[whichSound]) return;
  player->isPlaying = true;
  AudioSource* source = player->sound.get();
  source->outputAudioMixerGroup = sound.AudioMixer;
  source->clip = sound.sounds[whichSound];
  source->volume = sound.volume;
  source->Play();
  player->Complete(source->clip->length(), nullptr, false);
}

void AudioManager::PlayNetworkedSound(const std::string& audioClip, float volume, float spatialBlend, Transform* at,
                                      float minDistance, float maxDistance, bool parent) {
  // AudioClip::Load checks the name before touching any file; an unknown one plays nothing.
  std::shared_ptr<AudioClip> clip = AudioClip::Load("Sounds/" + audioClip);
  if (!clip) return;
  if (tempSound.sounds.empty()) tempSound.sounds.resize(1);
  // Slot 0 is overwritten by each call, so the record holds only the latest named clip.
  tempSound.sounds[0] = clip;
  tempSound.volume = volume;
  tempSound.spatialBlend = spatialBlend;
  _PlaySound(tempSound, tempSound.spatialBlend, at, minDistance, maxDistance, parent);
}
