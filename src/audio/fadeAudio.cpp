/*
 * Fades a source's volume in a routine that advances once per frame, started by Awake or by Do.
 */
#include "audio/fadeAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

void fadeAudio::Awake() {
  if (startFade) Do(source.get(), duration, endVolume);
}

void fadeAudio::Do(AudioSource* audioSource, float fadeDuration, float targetVolume) {
  StopAllRoutines();
  StartRoutine(StartFade(audioSource, fadeDuration, targetVolume));
}

Routine fadeAudio::StartFade(Ref<AudioSource> audioSource, float fadeDuration, float targetVolume) {
  if (!audioSource) co_return;
  float elapsed = 0.0f;
  float start = audioSource->volume;
  while (elapsed < fadeDuration) {
    elapsed += Time::deltaTime();
    // The source may go with its scene while the fade runs.
    if (!audioSource) co_return;
    // Fading from 1 to 0 over 2 seconds, the volume is 0.75 after half a second, as 0.5 / 2 is a
    // quarter of the way.
    audioSource->volume = Mathf::Lerp(start, targetVolume, elapsed / fadeDuration);
    co_await NextFrame();
  }
}
