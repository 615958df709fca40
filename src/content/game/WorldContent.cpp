/*
 * Puts together what turns a run into a sequence of waves, stages and worlds. It first makes the
 * shared HUD pieces, namely the wave banner, the gun choice, the final screen and the
 * notifications, then one spawner per world that points at them. All spawners start switched off,
 * and WorldSettings receives the list to pick from. WorldEnabler receives the matching scenery
 * roots, which are looked up by name, so the scenery has to exist before this runs.
 */
#include "content/game/WorldContent.h"

#include <cctype>
#include <string>

#include "content/data/GunData.h"
#include "content/game/WorldEnemies.h"
#include "content/kit/Kit.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "enemies/EnemySpawner.h"
#include "frontend/ChooseStage.h"
#include "frontend/WorldEnabler.h"
#include "frontend/WorldSettings.h"
#include "frontend/notificationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Kit::kCentre;
using Kit::Rgb;

GameObject* BuildWaveBanner(Canvas* hud) {
  Image* panel = Kit::MakeImage("Wave Complete", hud->transform(), "Sprites/UiPanelDark", glm::vec2(0.5f, 0.7f),
                                glm::vec2(0.0f), glm::vec2(720, 130), glm::vec4(1, 1, 1, 0.85f));
  // The banner appears in the middle of play, so it must not catch clicks meant for what lies
  // beneath it.
  panel->raycastTarget = false;
  Kit::MakeText("Caption", panel->transform(), "WAVE COMPLETE", 72, kCentre, glm::vec2(0.0f), glm::vec2(700, 120),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

// Works on its own copy of the text. The cast to unsigned char is needed because toupper is
// undefined for negative values, which a plain char can hold.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The pause after a stage: pick one of the owned guns for the next stage, then continue.
GameObject* BuildStageChoice(Canvas* hud, Game* game) {
  GameObject* screen = Kit::MakeBackdrop("Choose Stage", hud->transform(), Rgb(0x0b1020, 0.55f))->gameObject();
  Image* panel = Kit::MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0.0f),
                                glm::vec2(980, 560));
  Kit::MakeText("Title", panel->transform(), "STAGE CLEARED", 64, kCentre, glm::vec2(0, 200), glm::vec2(900, 90),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  Kit::MakeText("Hint", panel->transform(), "Choose your gun for the next stage", 34, kCentre, glm::vec2(0, 125),
                glm::vec2(900, 60), TextAlign::MiddleCenter, Rgb(0xb8c4dc), false);
  // Starts empty and is filled in by the gun buttons below, which is why it is made before them.
  Text* equipped = Kit::MakeText("Equipped", panel->transform(), "", 32, kCentre, glm::vec2(0, -60),
                                 glm::vec2(900, 50), TextAlign::MiddleCenter, Rgb(0x7dffa1));
  // Centre of the first button. With a step of 300 the first three stand at -300, 0 and 300, and
  // their width of 260 leaves gaps of 40.
  float x = -300.0f;
  // A gun's name is also the shop item that must be owned; its place is Airplane::SwitchClass's.
  for (size_t i = 0; i < GunData::kNames.size(); ++i) {
    std::string item = GunData::kNames[i];
    // The index and the name are captured by value, since the loop's variables are gone by the
    // time of a click. The airplane is looked up at the click as well, so a press without one
    // changes only the label.
    Button* button = Kit::MakeButton("Choose " + item, panel->transform(), Upper(item), kCentre, glm::vec2(x, 30),
                                     glm::vec2(260, 96),
                                     [gun = static_cast<int>(i), item, label = Ref<Text>(equipped)] {
                                       if (Airplane::instance) Airplane::instance->SwitchClass(gun);
                                       if (label) label->text = "Equipped: " + item;
                                     });
    // Ties the button to its shop item, so the component can tell whether this gun is owned. The
    // item name must stay exactly as in GunData; only the caption is put in capitals.
    auto* stage = button->gameObject()->AddComponent<ChooseStage>();
    stage->button = button;
    stage->itemName = item;
    x += 300.0f;
  }
  Kit::MakeButton("Continue", panel->transform(), "CONTINUE", kCentre, glm::vec2(0, -180), glm::vec2(320, 100),
                  [ref = Ref<Game>(game)] {
                    if (ref) ref->ContinueGame();
                  }, true);
  screen->SetActive(false);
  return screen;
}

// Has no button of its own, so the player cannot dismiss it; whoever shows it must also lead on to
// the menu.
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

// Banner, stage choice and final screen are the same objects for each world's spawner. This works
// as long as only one spawner is active at a time.
GameObject* BuildSpawner(Transform* parent, const std::string& world, const WorldWaves& waves,
                         const WorldEnemies::Levels& enemies, const Template* boss, Airplane* airplane,
                         GameObject* banner, GameObject* stage, GameObject* complete) {
  GameObject* o = GameObject::Create("EnemySpawner " + world, parent);
  auto* spawner = o->AddComponent<EnemySpawner>();
  spawner->startOffOnWave = waves.startOffOnWave;
  spawner->timeBetweenWaves = waves.timeBetweenWaves;
  // Combines the world's wave plan with its enemy templates and boss into the finished list, so
  // the spawner itself needs no knowledge of the world's data.
  spawner->waves = waves.Waves(enemies, boss);
  spawner->ChoosenStage = stage;
  spawner->waveComplete = banner;
  spawner->completedGame = complete;
  // Without an airplane the spawner's player is left unset.
  if (airplane) spawner->player = airplane->transform();
  // Only the spawner that WorldSettings switches on wakes and publishes the instance.
  o->SetActive(false);
  return o;
}

// The name must match the one BuildScenery gives its roots, "Scenery " plus the world's id. A
// missing parent or a missing child gives an empty reference, not an error.
Ref<GameObject> SceneryOf(Transform* scenery, std::string_view world) {
  if (!scenery) return nullptr;
  Transform* t = scenery->Find("Scenery " + std::string(world));
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void BuildWorlds(Game* game, Airplane* airplane, Canvas* hud, Transform* scenery,
                 const std::array<WorldWaves, Worlds::kAll.size()>& waves, const WorldEnemies& enemies) {
  // Made before the spawners, because each spawner is handed these three objects when it is built.
  GameObject* banner = BuildWaveBanner(hud);
  GameObject* stage = BuildStageChoice(hud, game);
  GameObject* complete = BuildWorldComplete(hud);
  BuildNotifications(hud);

  GameObject* root = GameObject::Create("Worlds");
  std::vector<Ref<GameObject>> spawners;
  for (const WorldInfo& world : Worlds::kAll) {
    // Waves, enemies and bosses are picked by the world's own index, but the spawners are listed
    // in table order. The two agree only while the table is sorted by index.
    size_t i = static_cast<size_t>(world.index);
    spawners.push_back(BuildSpawner(root->transform(), std::string(world.id), waves[i], enemies.byWorld[i],
                                    enemies.bosses[i], airplane, banner, stage, complete));
  }
  // The presentation holds one field per world, in the world table's order.
  auto* settings = root->AddComponent<WorldSettings>();
  // These four fields and the four scenery fields below are filled one by one, so a fifth world in
  // the table would get a spawner but no entry here until lines are added for it.
  settings->overWorldEnemies.assign(enemies.byWorld[0].begin(), enemies.byWorld[0].end());
  settings->atlantisEnemies.assign(enemies.byWorld[1].begin(), enemies.byWorld[1].end());
  settings->overearthEnemies.assign(enemies.byWorld[2].begin(), enemies.byWorld[2].end());
  settings->russiaEnemies.assign(enemies.byWorld[3].begin(), enemies.byWorld[3].end());
  // The list is moved out, so the local vector must not be used after this.
  settings->enemySpawners = std::move(spawners);

  auto* enabler = root->AddComponent<WorldEnabler>();
  enabler->worldOne = SceneryOf(scenery, Worlds::kAll[0].id);
  enabler->worldTwo = SceneryOf(scenery, Worlds::kAll[1].id);
  enabler->worldThree = SceneryOf(scenery, Worlds::kAll[2].id);
  enabler->worldFour = SceneryOf(scenery, Worlds::kAll[3].id);
}
