/*
 * Compares the typed text with a code read once on creation; a match grants coins and unlocks
 * three worlds.
 */
#include "frontend/Cheat.h"

#include "core/SavedProgress.h"
#include "frontend/Menu.h"
#include "platform/settings/Settings.h"
#include "platform/ui/InputField.h"

void Cheat::Awake() { cheatName = Settings::GetString(kCodeKey); }

void Cheat::Check() {
  if (!yo || cheatName.empty() || yo->text() != cheatName) return;
  // Without a Menu the coins are skipped, yet the worlds below are still unlocked.
  if (Menu::instance) Menu::instance->BuyCoin(kCoins);
  // Unguarded on purpose: each match appends again; membership tests make that harmless.
  SavedProgress::AppendWorld(SavedProgress::kUnlockedWorlds, "Atlantis");
  SavedProgress::AppendWorld(SavedProgress::kUnlockedWorlds, "Overearth");
  SavedProgress::AppendWorld(SavedProgress::kUnlockedWorlds, "Russia");
}
