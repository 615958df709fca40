/*
 * Builds the upgrade shop and wires it to the Game. The panel is made first and stays hidden; the
 * HUD button then shows it and stops time, and the panel's close button reverses both. Each row
 * pairs a bar with an UpgradeButton component that does the spending. The rows, counters and
 * badges are stored in Game's fields, so the Game can update them without searching the scene.
 */
#include "content/game/UpgradeScreen.h"

#include <string>

#include "content/data/UpgradeData.h"
#include "content/kit/Kit.h"
#include "core/Game.h"
#include "frontend/UpgradeButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace Kit;

// The component lives on an object of its own, and the visible plus button merely calls it through
// a checked reference. The returned pointer is what the Game keeps for this statistic.
UpgradeButton* BuildUpgradeRow(Transform* panel, const std::string& label, Upgrade which, float influence,
                               const Sound& sound, int row) {
  // Rows are 76 apart, so row 0 is at 190 and row 5 at -190, which centres six rows on the panel.
  // A seventh would land at -266 and run into the close button at -285.
  float y = 190.0f - static_cast<float>(row) * 76.0f;
  MakeText(label, panel, label, 34, kCentre, glm::vec2(-215, y), glm::vec2(380, 60), TextAlign::MiddleLeft, Rgb(0xffffff));
  Slider* bar = MakeBar(label + " Points", panel, kCentre, glm::vec2(110, y), glm::vec2(240, 26), Rgb(0x56c271));
  GameObject* holder = GameObject::Create(label + " Upgrade", panel);
  auto* button = holder->AddComponent<UpgradeButton>();
  button->influence = influence;
  button->slider = bar;
  button->whichUpgrade = which;
  button->upgradeSound = sound;
  MakeButton(label + " Plus", panel, "+", kCentre, glm::vec2(330, y), glm::vec2(72, 64),
             [ref = Ref<UpgradeButton>(button)] {
               if (ref) ref->Upgrade();
             }, true);
  return button;
}

GameObject* BuildPanel(Canvas* hud, Game* game, const UpgradeData& upgrades) {
  GameObject* screen = MakeBackdrop("Upgrade Screen", hud->transform(), Rgb(0x0b1020, 0.6f))->gameObject();
  Image* panel = MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0), glm::vec2(920, 700));
  MakeText("Title", panel->transform(), "UPGRADES", 56, kCentre, glm::vec2(0, 285), glm::vec2(600, 80),
           TextAlign::MiddleCenter, Rgb(0xffd23f));
  MakeText("Points Caption", panel->transform(), "points", 26, kCentre, glm::vec2(330, 262), glm::vec2(140, 36),
           TextAlign::MiddleCenter, Rgb(0xb8c4dc));
  game->upgradeLeftScreen = MakeText("Points Left", panel->transform(), "0", 44, kCentre, glm::vec2(330, 300),
                                     glm::vec2(140, 56), TextAlign::MiddleCenter, Rgb(0x7dffa1));
  Sound sound = LoadSound(upgrades.sound);
  Transform* rows = panel->transform();
  // The last argument is the row's place from the top. Each row carries its own influence from the
  // data, while all six share one sound.
  game->healthRegen = BuildUpgradeRow(rows, "Health Regen", Upgrade::HealthRegen, upgrades.healthRegen, sound, 0);
  game->maxHealth = BuildUpgradeRow(rows, "Max Health", Upgrade::MaxHealth, upgrades.maxHealth, sound, 1);
  game->bulletSpeed = BuildUpgradeRow(rows, "Bullet Speed", Upgrade::BulletSpeed, upgrades.bulletSpeed, sound, 2);
  game->bulletDamage = BuildUpgradeRow(rows, "Bullet Damage", Upgrade::BulletDamage, upgrades.bulletDamage, sound, 3);
  game->reload = BuildUpgradeRow(rows, "Reload", Upgrade::Reload, upgrades.reload, sound, 4);
  game->movementSpeed = BuildUpgradeRow(rows, "Move Speed", Upgrade::MovementSpeed, upgrades.movementSpeed, sound, 5);
  MakeButton("Close", panel->transform(), "BACK", kCentre, glm::vec2(0, -285), glm::vec2(240, 80),
             [ref = Ref<GameObject>(screen)] {
               if (ref) ref->SetActive(false);
               // Sets normal speed outright instead of restoring an earlier value, and does so
               // even when the screen is already gone, so time cannot stay stopped.
               Time::SetTimeScale(1.0f);
             });
  // Hidden only once it is complete; the HUD button switches it on.
  screen->SetActive(false);
  return screen;
}

}  // namespace

void BuildUpgradeScreen(Canvas* hud, Game* game, const UpgradeData& upgrades) {
  GameObject* screen = BuildPanel(hud, game, upgrades);
  Button* open = MakeButton("Upgrade Button", hud->transform(), "UPGRADE", kBottomRight, glm::vec2(-30, 30),
                            glm::vec2(260, 90), [ref = Ref<GameObject>(screen)] {
                              // Without a screen to show, time must not be stopped, as there would
                              // be no close button to start it again.
                              if (!ref) return;
                              ref->SetActive(true);
                              Time::SetTimeScale(0.0f);  // the run pauses while shopping
                            }, true);
  game->upgradeButton = open;
  // Anchored to the button's top right corner and pushed out by 20 each way, so it overlaps the
  // corner. As children of the button, the badge and the caption below disappear with it.
  GameObject* badge = MakeImage("Points Badge", open->transform(), "", glm::vec2(1, 1), glm::vec2(20, 20),
                                glm::vec2(56, 56), Rgb(0xff5a5f))->gameObject();
  game->upgradeLeftButton = MakeText("Points", badge->transform(), "0", 32, kCentre, glm::vec2(0), glm::vec2(56, 56));
  // The Game gets the badge's object as well as its number, so it can hide the whole badge and not
  // just the text.
  game->upgradesLeftGO = badge;
  game->noUpgrades = MakeText("No Upgrades", open->transform(), "MAXED", 26, glm::vec2(0.5f, 1), glm::vec2(0, 36),
                              glm::vec2(260, 40), TextAlign::MiddleCenter, Rgb(0xffd23f))->gameObject();
}
