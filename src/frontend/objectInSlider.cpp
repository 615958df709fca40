/*
 * Drives one entry of the world slider from its position and the saved progress. Each frame it
 * compares its x with the centre line, eases its size, and refreshes the lock and the badge from
 * the stored lists.
 */
#include "frontend/objectInSlider.h"

#include "core/SavedProgress.h"
#include "effects/uiSine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "shared/Worlds.h"

namespace {
constexpr const char* kNotSet = "Not set";
void OrNotSet(std::string& s) {
  if (s.empty()) s = kNotSet;
}
}  // namespace

void objectInSlider::Awake() {
  OrNotSet(difficulty);
  OrNotSet(recommendedGun);
  OrNotSet(epicness);
  if (completed) completed->SetActive(false);
  if (locked) locked->SetActive(false);
  // The first world and the online mode are always open; whichever entry wakes first says so.
  SavedProgress::AppendWorldOnce(SavedProgress::kUnlockedWorlds, Worlds::kAll[0].shownName);
  SavedProgress::AppendWorldOnce(SavedProgress::kUnlockedWorlds, Worlds::kOnline);
  if (mainObject) middle = mainObject->middle;
}

void objectInSlider::Start() {
  if (main) middle = transform()->position().x;
}

void objectInSlider::Update() {
  // Read again each frame because the main entry measures its position in Start, after the copy
  // made in Awake.
  if (!main && mainObject) middle = mainObject->middle;
  x = transform()->position().x;
  if (sin) sin->start = selected;
  // With middle 100 and offset 20, an x of 119 is selected and 120 is not.
  selected = x > middle - middleOffset && x < middle + middleOffset;
  float s = selected ? selectedSize : regularSize;
  // Covers an eighth of the remaining gap per frame: 0.75 towards 1 becomes 0.78125.
  transform()->SetLocalScale(Mathf::Lerp(transform()->localScale(), glm::vec3(s), 0.125f));
  canPlay = SavedProgress::Contains(SavedProgress::kUnlockedWorlds, worldName);
  if (locked) locked->SetActive(!canPlay);
  if (completed) completed->SetActive(SavedProgress::Contains(SavedProgress::kCompletedWorlds, worldName));
}
