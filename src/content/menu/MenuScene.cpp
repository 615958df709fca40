#include "content/menu/MenuScene.h"

#include "content/game/GameScene.h"
#include "content/kit/Kit.h"
#include "core/Bootstrapper.h"
#include "core/SavedProgress.h"
#include "frontend/notificationManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Kit::Rgb;

struct WorldName {
  const char* world;
  const char* shown;
};
constexpr WorldName kShownNames[] = {
    {"Overworld", "Central Park"}, {"Atlantis", "Atlantis"}, {"Overearth", "Overearth"}, {"Russia", "Russia"}};

void BuildCard(MenuScene& menu, Transform* parent, const WorldName& name, float x) {
  const glm::vec2 centre(0.5f, 0.5f);
  Image* face = Kit::MakeImage(std::string("World ") + name.world, parent, std::string("Sprites/WorldCard") + name.world,
                               glm::vec2(0.5f, 0.48f), glm::vec2(x, 0.0f), glm::vec2(400, 250));
  auto* button = face->gameObject()->AddComponent<Button>();
  button->targetGraphic = face;
  button->onClick.AddListener([ref = Ref<MenuScene>(&menu), world = std::string(name.world)] {
    if (ref) ref->PlayWorld(world);
  });
  Kit::MakeText("Name", face->transform(), name.shown, 40, glm::vec2(0.5f, 0.0f), glm::vec2(0, -40),
                glm::vec2(400, 60), TextAlign::MiddleCenter, Rgb(0xffffff));
  GameObject* lock = Kit::MakeImage("Locked", face->transform(), "Sprites/BadgeLock", centre, glm::vec2(0.0f),
                                    glm::vec2(110, 110))->gameObject();
  GameObject* done = Kit::MakeImage("Completed", face->transform(), "Sprites/BadgeCompleted", glm::vec2(1.0f, 1.0f),
                                    glm::vec2(-10, -10), glm::vec2(80, 80))->gameObject();
  menu.cards.push_back(MenuScene::WorldCard{name.world, name.shown, button, lock, done});
}

void BuildMenu() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition(glm::vec3(0, 0, -10));
  cam->AddComponent<Camera>()->backgroundColor = Rgb(0x1d2b44);

  Canvas* canvas = Kit::MakeCanvas("Menu Canvas", 0);
  auto* menu = canvas->gameObject()->AddComponent<MenuScene>();
  menu->bootstrapper = Engine::Current().FindTemplate(Bootstrapper::kTemplateName);
  Kit::MakeText("Title", canvas->transform(), "SKYFRAY", 120, glm::vec2(0.5f, 0.86f), glm::vec2(0.0f),
                glm::vec2(1200, 160), TextAlign::MiddleCenter, Rgb(0xffd23f));
  Kit::MakeText("Hint", canvas->transform(), "Choose a world", 40, glm::vec2(0.5f, 0.74f), glm::vec2(0.0f),
                glm::vec2(1200, 60), TextAlign::MiddleCenter, Rgb(0xc8d6ea), false);
  menu->coins = Kit::MakeText("Coins", canvas->transform(), "", 44, glm::vec2(1.0f, 1.0f), glm::vec2(-40, -30),
                              glm::vec2(500, 70), TextAlign::MiddleRight, Rgb(0xffe07a));
  float x = -690.0f;
  for (const WorldName& name : kShownNames) {
    BuildCard(*menu, canvas->transform(), name, x);
    x += 460.0f;
  }

  GameObject* notes = GameObject::Create("Notifications", canvas->transform());
  auto* manager = notes->AddComponent<notificationManager>();
  manager->text = Kit::MakeText("Message", notes->transform(), "", 56, glm::vec2(0.5f, 0.18f), glm::vec2(0.0f),
                                glm::vec2(1200, 80), TextAlign::MiddleCenter, Rgb(0x7dffa1));
}

}  // namespace

void RegisterMenuScene(Engine& engine) { engine.RegisterScene("Menu", BuildMenu); }

void MenuScene::Awake() {
  if (!GameObject::Find(Bootstrapper::kCopyName) && bootstrapper) Instantiate(bootstrapper);
  SavedProgress::InitialiseFirstRun();
  // What the world selector writes: the first world and the online mode are always open.
  SavedProgress::AppendWorldOnce(SavedProgress::kUnlockedWorlds, "Central Park");
  SavedProgress::AppendWorldOnce(SavedProgress::kUnlockedWorlds, "FFA");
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
  if (Bootstrapper::instance) Bootstrapper::instance->chosenWorld = world;
  SceneManager::LoadScene(kGameSceneName);
}
