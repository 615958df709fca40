#include "frontend/notificationManager.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace {
// The text may sit on the manager's own object; hiding that would stop the manager.
void ShowText(const notificationManager& manager, bool on) {
  if (manager.text && manager.text->gameObject() != manager.gameObject()) manager.text->gameObject()->SetActive(on);
}
}  // namespace

void notificationManager::Awake() {
  isPlaying = false;
  instance = this;
  if (!anim) ShowText(*this, false);
}

void notificationManager::OnDisable() { isPlaying = false; }

void notificationManager::Notify(const std::string& message) {
  if (!isPlaying) StartRoutine(play(message));
}

Routine notificationManager::play(std::string message) {
  if (isPlaying) co_return;
  isPlaying = true;
  if (anim) anim->SetTrigger("Play");
  if (text) text->text = message;
  ShowText(*this, true);
  co_await Wait(1.1);
  isPlaying = false;
  if (anim) co_return;
  // Without a banner animation the text hides itself, unless a later message took it over.
  co_await Wait(showSeconds - 1.1);
  if (text && text->text == message) ShowText(*this, false);
}
