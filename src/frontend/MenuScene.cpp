/*
 * Prepares the saved progress, fills the world cards from it and starts the chosen world. Awake
 * adds the first world and the online mode to the unlock list, so Start already finds them there
 * when it matches the cards. Start reads the store once, so the cards keep that state for as long
 * as this scene runs. PlayWorld passes the choice on through the persistent Bootstrapper.
 */
#include "frontend/MenuScene.h"

#include <string>

#include "core/Bootstrapper.h"
#include "core/SavedProgress.h"
#include "frontend/notificationManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shared/Worlds.h"

void MenuScene::Awake() {
  // Created only when no object bears the copy's name, so a return to the menu adds no second one.
  if (!GameObject::Find(Bootstrapper::kCopyName) && bootstrapper) Instantiate(bootstrapper);
  SavedProgress::InitialiseFirstRun();
  // What the world selector writes: the first world and the online mode are always open.
  SavedProgress::AppendWorldOnce(SavedProgress::kUnlockedWorlds, Worlds::kAll[0].shownName);
  SavedProgress::AppendWorldOnce(SavedProgress::kUnlockedWorlds, Worlds::kOnline);
}

void MenuScene::Start() {
  for (WorldCard& card : cards) {
    bool unlocked = SavedProgress::Contains(SavedProgress::kUnlockedWorlds, card.selectorName);
    if (card.button) card.button->interactable = unlocked;
    if (card.lock) card.lock->SetActive(!unlocked);
    if (card.completed) card.completed->SetActive(SavedProgress::Contains(SavedProgress::kCompletedWorlds, card.selectorName));
  }
  if (coins) coins->text = "Coins: " + TextFormat::N0(Settings::GetInt(SavedProgress::kCoins));
  std::string recent = Settings::GetString(SavedProgress::kRecentlyUnlocked);
  if (!recent.empty() && notificationManager::instance) notificationManager::instance->Notify(recent + " Unlocked!");
}

void MenuScene::PlayWorld(const std::string& world) {
  // Set before the load is requested, so the choice is in place when the next scene starts.
  if (Bootstrapper::instance) Bootstrapper::instance->chosenWorld = world;
  SceneManager::LoadScene(gameScene);
}
