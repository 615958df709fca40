#include "content/game/GameOverScreen.h"

#include "content/game/GameScene.h"
#include "content/kit/Kit.h"
#include "core/Game.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void BuildGameOverScreen(Canvas* hud, Game* game) {
  using namespace Kit;
  GameObject* screen = MakeBackdrop("Game Over", hud->transform(), Rgb(0x0b1020, 0.7f))->gameObject();
  Image* panel = MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0), glm::vec2(760, 520));
  MakeText("Title", panel->transform(), "SHOT DOWN", 80, kCentre, glm::vec2(0, 170), glm::vec2(700, 110),
           TextAlign::MiddleCenter, Rgb(0xd6453d));
  MakeButton("Retry", panel->transform(), "RETRY", kCentre, glm::vec2(-150, -150), glm::vec2(260, 96),
             [ref = Ref<Game>(game)] {
               if (ref) ref->LoadScene(kGameSceneName);
             }, true);
  MakeButton("Menu", panel->transform(), "MENU", kCentre, glm::vec2(150, -150), glm::vec2(260, 96),
             [ref = Ref<Game>(game)] {
               if (!ref) return;
               ref->SaveCoins();
               ref->LoadScene("Menu");
             });
  game->gameOverGO = screen;
}
