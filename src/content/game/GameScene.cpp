/*
 * Assembles the scene of a run from the loaded data and the registered templates. Registration
 * stores a closure under the scene's name, and each time it runs it builds a fresh set of objects.
 * The order inside matters: the Game needs the camera, the HUD needs the Game and the airplane,
 * and the later screens need the HUD. The Game is the shared hub through which the parts reach
 * each other.
 */
#include "content/game/GameScene.h"

#include <string>

#include "content/data/GameData.h"
#include "content/dev/DevLoseRun.h"
#include "content/game/Ads.h"
#include "content/game/AirplaneTemplate.h"
#include "content/game/AutopilotContent.h"
#include "content/game/GameAudio.h"
#include "content/game/GameOverScreen.h"
#include "content/game/GameTemplates.h"
#include "content/game/Hud.h"
#include "content/game/HudReadability.h"
#include "content/game/PausePanel.h"
#include "content/game/PickupContent.h"
#include "content/game/PlayArea.h"
#include "content/game/RadioContent.h"
#include "content/game/RunEffects.h"
#include "content/game/Scenery.h"
#include "content/game/UpgradeScreen.h"
#include "content/game/WorldContent.h"
#include "content/game/WorldEnemies.h"
#include "content/kit/Kit.h"
#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "core/SavedProgress.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/settings/Settings.h"
#include "platform/shake/CameraShaker.h"

namespace {

// Higher than the drawing orders of bullets, flashes, sparks and explosions, which end at 40, so
// the crosshair stays visible over them.
constexpr int kOrderCrosshair = 100;

// A run started directly (--world) gets the Bootstrapper the menu would have made.
void StandInForTheMenu(const std::string& world, const GameTemplates& templates) {
  // A Bootstrapper that already exists wins, so a world picked in the menu is not replaced by the
  // option. Without --world nothing is made either.
  if (world.empty() || GameObject::Find(Bootstrapper::kCopyName)) return;
  GameObject* boot = Instantiate(templates.bootstrapper);
  if (auto* b = boot->GetComponent<Bootstrapper>()) b->chosenWorld = world;
}

// The world the scenery opens on: the menu's choice, else --world, else the data's.
std::string OpeningWorld(const std::string& option, const RunData& run) {
  // A Bootstrapper whose choice is still empty counts as no choice and falls through to the
  // option, then to the data.
  if (Bootstrapper::instance && !Bootstrapper::instance->chosenWorld.empty()) return Bootstrapper::instance->chosenWorld;
  return option.empty() ? run.world : option;
}

// Creates the controller and fills in what comes from data and templates. The player, crosshair,
// music and HUD references are set by later steps of the builder. The camera must already carry
// its CameraShaker, which is fetched here.
Game* BuildGame(const GameData& data, const GameTemplates& templates, Camera* camera) {
  auto* game = GameObject::Create("Game")->AddComponent<Game>();
  game->world = data.run.world;
  game->bootstrappEER = templates.bootstrapper;
  game->maxUpgrades = data.run.maxUpgrades;
  game->upgradesLeft = data.run.upgradesLeft;
  game->speed = data.run.speed;
  game->cam = camera->GetComponent<CameraShaker>();
  game->playerDeath = templates.playerDeath;
  game->playerDeathSound = Kit::LoadSound(data.airplane.deathSound);
  return game;
}

void BuildCrosshair(Game* game) {
  SpriteRenderer* crosshair = Kit::MakeSprite("Crosshair", nullptr, "Sprites/Crosshair", glm::vec3(0), kOrderCrosshair, 0.7f);
  game->crosshair = crosshair->transform();
}

}  // namespace

void RegisterGameScene(Engine& engine, const ContentOptions& options, std::shared_ptr<const GameData> data,
                       const GameTemplates& templates, const WorldEnemies& enemies) {
  engine.RegisterScene(kGameSceneName, GameSceneBuilder(options, data, templates, enemies));
}

std::function<void()> GameSceneBuilder(const ContentOptions& options, std::shared_ptr<const GameData> data,
                                       const GameTemplates& templates, const WorldEnemies& enemies) {
  // Set when the builder is made, not when the scene loads, so it is in place before the closure
  // builds an airplane.
  Airplane::gunOverride = options.gun;
  // Everything is captured by value because the closure outlives this call. The shared_ptr keeps
  // the data alive, but the Template pointers inside `templates` are just borrowed and must stay
  // valid as long as the scene can be loaded.
  return [world = options.world, options, data, templates, enemies] {
    StandInForTheMenu(world, templates);
    Camera* camera = BuildRunCamera();
    Game* game = BuildGame(*data, templates, camera);
    Transform* scenery = GameObject::Create("Scenery")->transform();
    BuildScenery(scenery, game, data->scenery, OpeningWorld(world, data->run));
    BuildBounds();
    // Read on each load, so a skin chosen between two runs shows in the next one.
    std::string skin = Settings::GetString(SavedProgress::kSkin, "Airplane");
    Airplane* plane = BuildAirplane(data->airplane, data->guns, templates, skin);
    game->player = plane->transform();
    BuildGameAudio(game, data->audio);
    BuildRadio(data->radio);
    Canvas* hud = BuildHud(game, plane, templates.healthLoose);
    BuildUpgradeScreen(hud, game, data->upgrades);
    BuildWorlds(game, plane, hud, scenery, data->worlds, enemies);
    BuildPickups(data->pickups);
    BuildGameOverScreen(hud, game, data->gameOver);
    BuildPausePanel(hud, game);
    BuildAdManager();
    BuildCrosshair(game);
    BuildRunEffects(camera, plane);
    // Comes after the screens on the HUD, because it walks the texts that exist at that moment,
    // inactive ones included; a label added later would get no rim.
    MakeHudReadable(hud, plane);
    if (options.devLoseAfter > 0.0f || options.devReviveAfter > 0.0f) {
      auto* dev = GameObject::Create("Dev Lose Run")->AddComponent<DevLoseRun>();
      dev->loseAfter = options.devLoseAfter;
      dev->reviveAfter = options.devReviveAfter;
    }
    BuildAutopilot(options.autopilot);
  };
}
