#pragma once

#include <string>
#include <vector>

#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioSource;

// The chatter of the pilots around the player, on while the "Radar" powerup is equipped:
// idle talk while the player lives, a remark on each kill, a call at each wave and distress
// calls for a few seconds after a death. Each line is a transmission: an opening click on
// one source, the voice on another, a closing click. Lines may overlap, but never with the
// same voice clip.
class RadioManager : public Component {
 public:
  static inline Ref<RadioManager> instance;

  Sound deathSounds;
  Sound waveStartSounds;
  Sound playerDeathSounds;
  Sound randomSounds;
  Sound radioStart;
  Sound radioEnd;
  Ref<AudioSource> communicationSource;  // the clicks
  Ref<AudioSource> radioSource;          // the voices; pitch and volume apply to all it plays
  bool playingRandomSound = false;       // an idle or distress line runs
  std::vector<std::string> alreadyUsedSounds;
  float seconds = 5.0f;  // what is left of the distress window
  bool canPlaySounds = false;
  float maxPitch = 1.2f;
  float minPitch = 0.8f;
  // A burst of kills with few death clips would otherwise pile up remarks that come long
  // after the kill they are about: past this many waiting for a free clip, a kill gets none.
  int maxWaitingDeathLines = 2;

  void EnemyDeath();
  void StartWave();
  void PlayerDeath(bool wait);
  void RandomSound();
  void Reset();
  // One transmission.
  Routine radio(Sound sound, float waitTime, bool randomSound);

  // Death lines now held because their clip is in use.
  int waitingDeathLines() const { return waitingDeathLines_; }

  void Awake() override;
  void Update() override;

 private:
  bool IsUsed(const std::string& clip) const;
  Routine Transmit(Sound sound, float waitTime, bool randomSound, bool deathLine);
  void SetVoice(float pitch, float volume);

  int waitingDeathLines_ = 0;
};
