/*
 * Awake writes the stored value into the label outright; each physics step then compares the two
 * and rewrites the label where they differ. Strings and floats are replaced at once, while an
 * integer is shown through lerpedT, which trails the stored number.
 */
#include "frontend/SavedText.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"

void SavedText::Awake() {
  if (!text) return;
  switch (type) {
    case PlayerPrefType::String: text->text = Settings::GetString(playerPrefName); break;
    case PlayerPrefType::Int: text->text = TextFormat::N0(Settings::GetInt(playerPrefName)); break;
    case PlayerPrefType::Float: text->text = TextFormat::Float(Settings::GetFloat(playerPrefName)); break;
  }
}

void SavedText::FixedUpdate() {
  int stored = Settings::GetInt(playerPrefName);
  if (text) {
    if (type == PlayerPrefType::String) {
      std::string value = Settings::GetString(playerPrefName);
      if (text->text != value) text->text = value;
    }
    // With lerpedT at 0 and a stored value gone from 0 to 800, successive steps write 0, 100 and
    // 188 (187.5 rounded).
    if (type == PlayerPrefType::Int && text->text != TextFormat::Int(stored)) {
      text->text = TextFormat::N0(std::nearbyint(lerpedT));
    }
    if (type == PlayerPrefType::Float) {
      std::string value = TextFormat::Float(Settings::GetFloat(playerPrefName));
      if (text->text != value) text->text = value;
    }
  }
  lerpedT = Mathf::Lerp(lerpedT, static_cast<float>(stored), 0.125f);
}
