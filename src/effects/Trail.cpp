/*
 * Looks up the saved skin's index on waking, then activates the trail at that index and
 * deactivates the rest.
 */
#include "effects/Trail.h"

#include "core/SavedProgress.h"
#include "frontend/imageSkin.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"

void Trail::Awake() {
  int index = imageSkin::SkinIndex(Settings::GetString(SavedProgress::kSkin));
  // A negative index leaves the trails as they were made.
  if (index >= 0) Hide(index);
}

void Trail::Hide(int number) {
  for (size_t i = 0; i < trails.size(); ++i) {
    if (trails[i]) trails[i]->SetActive(static_cast<int>(i) == number);
  }
}
