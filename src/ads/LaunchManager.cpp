#include "ads/LaunchManager.h"

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "shared/SaturatingAdd.h"

void LaunchManager::Awake() {
  alreadyCalled = false;
  DontDestroyOnLoad(gameObject());
  instance = this;
}

void LaunchManager::Start() {
  if (Settings::GetInt(kTimesLaunchedKey, 0) > 0) PromptReview();
}

void LaunchManager::PromptReview() {
  if (Settings::GetInt(kReviewedKey, 0) == 1) return;
  if (prompter) prompter->SetActive(true);
}

void LaunchManager::SetupReview() {
  // Written first: a page that fails to open must not bring the prompt back.
  Settings::SetInt(kReviewedKey, 1);
  std::string page = Settings::GetString(kStorePageKey);
  if (!page.empty()) Application::OpenURL(page);
}

void LaunchManager::OnApplicationQuit() {
  if (alreadyCalled) return;
  alreadyCalled = true;
  // Read with 1, not 0, so the first run's quit stores 2; an edited store at the top of the
  // range stays there instead of wrapping to a count that never prompts.
  launchCount = SaturatingAdd(Settings::GetInt(kTimesLaunchedKey, 1), 1);
  Settings::SetInt(kTimesLaunchedKey, launchCount);
}
