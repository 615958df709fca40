// The worlds inside the game scene: one enemy spawner per world with its waves from
// data/worlds.json (only the chosen world's is switched on), the scenery switch, the wave
// banner, the stage choice, the world-complete screen and the notification banner.
#include "content/game/WorldContent.h"

#include <string>

#include "content/kit/DataFile.h"
#include "content/game/GameScene.h"
#include "content/kit/Kit.h"
#include "content/game/WorldWaves.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "enemies/EnemySpawner.h"
#include "frontend/ChooseStage.h"
#include "frontend/WorldEnabler.h"
#include "frontend/WorldSettings.h"
#include "frontend/notificationManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Kit::Rgb;

const glm::vec2 kCentre{0.5f, 0.5f};

GameObject* BuildWaveBanner(Canvas* hud) {
  Image* panel = Kit::MakeImage("Wave Complete", hud->transform(), "Sprites/UiPanelDark", glm::vec2(0.5f, 0.7f),
                                glm::vec2(0.0f), glm::vec2(720, 130), glm::vec4(1, 1, 1, 0.85f));
  panel->raycastTarget = false;
  Kit::MakeText("Caption", panel->transform(), "WAVE COMPLETE", 72, kCentre, glm::vec2(0.0f), glm::vec2(700, 120),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

struct GunChoice {
  const char* item;  // the shop item that must be owned
  const char* label;
  int gunClass;      // Airplane::SwitchClass: 0 pistol, 1 minigun, 2 cannon
};
constexpr GunChoice kGunChoices[] = {{"Pistol", "PISTOL", 0}, {"Minigun", "MINIGUN", 1}, {"Cannon", "CANNON", 2}};

// The pause after a stage: pick one of the owned guns for the next stage, then continue.
GameObject* BuildStageChoice(Canvas* hud, Game* game) {
  GameObject* screen = Kit::MakeBackdrop("Choose Stage", hud->transform(), Rgb(0x0b1020, 0.55f))->gameObject();
  Image* panel = Kit::MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0.0f),
                                glm::vec2(980, 560));
  Kit::MakeText("Title", panel->transform(), "STAGE CLEARED", 64, kCentre, glm::vec2(0, 200), glm::vec2(900, 90),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  Kit::MakeText("Hint", panel->transform(), "Choose your gun for the next stage", 34, kCentre, glm::vec2(0, 125),
                glm::vec2(900, 60), TextAlign::MiddleCenter, Rgb(0xb8c4dc), false);
  Text* equipped = Kit::MakeText("Equipped", panel->transform(), "", 32, kCentre, glm::vec2(0, -60),
                                 glm::vec2(900, 50), TextAlign::MiddleCenter, Rgb(0x7dffa1));
  float x = -300.0f;
  for (const GunChoice& choice : kGunChoices) {
    Button* button = Kit::MakeButton(std::string("Choose ") + choice.item, panel->transform(), choice.label, kCentre,
                                     glm::vec2(x, 30), glm::vec2(260, 96),
                                     [gun = choice.gunClass, item = std::string(choice.item), label = Ref<Text>(equipped)] {
                                       if (Airplane::instance) Airplane::instance->SwitchClass(gun);
                                       if (label) label->text = "Equipped: " + item;
                                     });
    auto* stage = button->gameObject()->AddComponent<ChooseStage>();
    stage->button = button;
    stage->itemName = choice.item;
    x += 300.0f;
  }
  Kit::MakeButton("Continue", panel->transform(), "CONTINUE", kCentre, glm::vec2(0, -180), glm::vec2(320, 100),
                  [ref = Ref<Game>(game)] {
                    if (ref) ref->ContinueGame();
                  }, true);
  screen->SetActive(false);
  return screen;
}

GameObject* BuildWorldComplete(Canvas* hud) {
  GameObject* screen = Kit::MakeBackdrop("World Complete", hud->transform(), Rgb(0x0b1020, 0.6f))->gameObject();
  Image* panel = Kit::MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0.0f),
                                glm::vec2(900, 420));
  Kit::MakeText("Title", panel->transform(), "WORLD COMPLETE!", 80, kCentre, glm::vec2(0, 60), glm::vec2(860, 120),
                TextAlign::MiddleCenter, Rgb(0x7dffa1));
  Kit::MakeText("Subtitle", panel->transform(), "Your coins are banked. Back to the menu...", 34, kCentre,
                glm::vec2(0, -70), glm::vec2(860, 60), TextAlign::MiddleCenter, Rgb(0xb8c4dc), false);
  screen->SetActive(false);
  return screen;
}

void BuildNotifications(Canvas* hud) {
  GameObject* o = GameObject::Create("Notifications", hud->transform());
  auto* notes = o->AddComponent<notificationManager>();
  notes->text = Kit::MakeText("Message", o->transform(), "", 56, glm::vec2(0.5f, 0.86f), glm::vec2(0.0f),
                              glm::vec2(1200, 80), TextAlign::MiddleCenter, Rgb(0x7dffa1));
}

GameObject* BuildSpawner(Transform* parent, const std::string& world, const DataNode& data,
                         const std::array<const Template*, 3>& enemies, const GameSceneParts& parts,
                         GameObject* banner, GameObject* stage, GameObject* complete) {
  GameObject* o = GameObject::Create("EnemySpawner " + world, parent);
  auto* spawner = o->AddComponent<EnemySpawner>();
  WorldWaves waves = WorldWaves::Read(data, enemies);
  spawner->startOffOnWave = waves.startOffOnWave;
  spawner->timeBetweenWaves = waves.timeBetweenWaves;
  spawner->waves = std::move(waves.waves);
  spawner->ChoosenStage = stage;
  spawner->waveComplete = banner;
  spawner->completedGame = complete;
  if (parts.airplane) spawner->player = parts.airplane->transform();
  // Only the spawner that WorldSettings switches on wakes and publishes the instance.
  o->SetActive(false);
  return o;
}

Ref<GameObject> SceneryOf(const GameSceneParts& parts, const std::string& world) {
  if (!parts.scenery) return nullptr;
  Transform* t = parts.scenery->Find("Scenery " + world);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void BuildWorlds(const GameSceneParts& parts) {
  DataFile data = DataFile::Load("worlds.json");
  GameObject* banner = BuildWaveBanner(parts.hud);
  GameObject* stage = BuildStageChoice(parts.hud, parts.game);
  GameObject* complete = BuildWorldComplete(parts.hud);
  BuildNotifications(parts.hud);

  GameObject* root = GameObject::Create("Worlds");
  std::array<std::array<const Template*, 3>, 4> enemies{};
  std::vector<Ref<GameObject>> spawners;
  for (size_t i = 0; i < kWorldIds.size(); ++i) {
    std::string world = kWorldIds[i];
    enemies[i] = WorldEnemyTemplates(Engine::Current(), world);
    spawners.push_back(BuildSpawner(root->transform(), world, data[world], enemies[i], parts, banner, stage, complete));
  }
  auto* settings = root->AddComponent<WorldSettings>();
  settings->overWorldEnemies.assign(enemies[0].begin(), enemies[0].end());
  settings->atlantisEnemies.assign(enemies[1].begin(), enemies[1].end());
  settings->overearthEnemies.assign(enemies[2].begin(), enemies[2].end());
  settings->russiaEnemies.assign(enemies[3].begin(), enemies[3].end());
  settings->enemySpawners = std::move(spawners);

  auto* enabler = root->AddComponent<WorldEnabler>();
  enabler->worldOne = SceneryOf(parts, kWorldIds[0]);
  enabler->worldTwo = SceneryOf(parts, kWorldIds[1]);
  enabler->worldThree = SceneryOf(parts, kWorldIds[2]);
  enabler->worldFour = SceneryOf(parts, kWorldIds[3]);
}
