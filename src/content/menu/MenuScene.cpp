#include "content/menu/MenuScene.h"

#include <string>

#include "content/game/Ads.h"
#include "content/game/GameScene.h"
#include "content/kit/Kit.h"
#include "content/menu/ReviewPrompt.h"
#include "content/menu/SettingsPanel.h"
#include "core/Bootstrapper.h"
#include "frontend/MenuScene.h"
#include "frontend/notificationManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/Worlds.h"

namespace {

using Kit::Rgb;

void BuildCard(MenuScene& menu, Transform* parent, const WorldInfo& world, float x) {
  std::string id(world.id);
  Image* face = Kit::MakeImage("World " + id, parent, "Sprites/WorldCard" + id, glm::vec2(0.5f, 0.48f),
                               glm::vec2(x, 0.0f), glm::vec2(400, 250));
  auto* button = face->gameObject()->AddComponent<Button>();
  button->targetGraphic = face;
  button->onClick.AddListener([ref = Ref<MenuScene>(&menu), id] {
    if (ref) ref->PlayWorld(id);
  });
  Kit::MakeText("Name", face->transform(), std::string(world.shownName), 40, glm::vec2(0.5f, 0.0f), glm::vec2(0, -40),
                glm::vec2(400, 60), TextAlign::MiddleCenter, Rgb(0xffffff));
  GameObject* lock = Kit::MakeImage("Locked", face->transform(), "Sprites/BadgeLock", Kit::kCentre, glm::vec2(0.0f),
                                    glm::vec2(110, 110))->gameObject();
  GameObject* done = Kit::MakeImage("Completed", face->transform(), "Sprites/BadgeCompleted", glm::vec2(1.0f, 1.0f),
                                    glm::vec2(-10, -10), glm::vec2(80, 80))->gameObject();
  menu.cards.push_back(MenuScene::WorldCard{id, std::string(world.shownName), button, lock, done});
}

void BuildMenu() {
  Kit::MakeMainCamera(Rgb(0x1d2b44));
  Canvas* canvas = Kit::MakeCanvas("Menu Canvas", 0);
  auto* menu = canvas->gameObject()->AddComponent<MenuScene>();
  menu->bootstrapper = Engine::Current().FindTemplate(Bootstrapper::kTemplateName);
  menu->gameScene = kGameSceneName;
  Kit::MakeText("Title", canvas->transform(), "SKYFRAY", 120, glm::vec2(0.5f, 0.86f), glm::vec2(0.0f),
                glm::vec2(1200, 160), TextAlign::MiddleCenter, Rgb(0xffd23f));
  Kit::MakeText("Hint", canvas->transform(), "Choose a world", 40, glm::vec2(0.5f, 0.74f), glm::vec2(0.0f),
                glm::vec2(1200, 60), TextAlign::MiddleCenter, Rgb(0xc8d6ea), false);
  menu->coins = Kit::MakeText("Coins", canvas->transform(), "", 44, glm::vec2(1.0f, 1.0f), glm::vec2(-40, -30),
                              glm::vec2(500, 70), TextAlign::MiddleRight, Rgb(0xffe07a));
  float x = -690.0f;
  for (const WorldInfo& world : Worlds::kAll) {
    BuildCard(*menu, canvas->transform(), world, x);
    x += 460.0f;
  }

  GameObject* notes = GameObject::Create("Notifications", canvas->transform());
  auto* manager = notes->AddComponent<notificationManager>();
  manager->text = Kit::MakeText("Message", notes->transform(), "", 56, glm::vec2(0.5f, 0.18f), glm::vec2(0.0f),
                                glm::vec2(1200, 80), TextAlign::MiddleCenter, Rgb(0x7dffa1));
  BuildAdManager();
  BuildSettingsPanel(canvas->transform());
  BuildReviewPrompt();
}

}  // namespace

void RegisterMenuScene(Engine& engine) { engine.RegisterScene("Menu", BuildMenu); }
