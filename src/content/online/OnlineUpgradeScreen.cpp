/*
 * Builds the owner's upgrade shop: a hidden panel with six rows, and the button on the HUD that
 * opens and closes it. Building also wires the player up, storing the six upgrade components, both
 * point counters and the opening button in its fields. A press on a plus button goes to that row's
 * UpgradeButton, which holds the statistic, its step and its bar. Button callbacks hold checked
 * references, so a press after the target is gone does nothing.
 */
#include "content/online/OnlineUpgradeScreen.h"

#include <string>

#include "content/data/UpgradeData.h"
#include "content/kit/Kit.h"
#include "frontend/UpgradeButton.h"
#include "online/MultiplayerPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace Kit;

UpgradeButton* BuildRow(Transform* panel, const std::string& label, Upgrade which, float influence, int row) {
  // Rows are 56 apart, counted from the top: row 0 is at y = 125 and row 5 at 125 - 280 = -155.
  // The plus buttons are 46 high, which leaves 10 between them. The last one ends at -178, just
  // above BACK, whose top is at -184, so a seventh row would need a new layout.
  float y = 125.0f - static_cast<float>(row) * 56.0f;
  MakeText(label, panel, label, 26, kCentre, glm::vec2(-120, y), glm::vec2(250, 48), TextAlign::MiddleLeft);
  Slider* bar = MakeBar(label + " Points", panel, kCentre, glm::vec2(65, y), glm::vec2(150, 20), Rgb(0x56c271));
  auto* button = GameObject::Create(label + " Upgrade", panel)->AddComponent<UpgradeButton>();
  button->influence = influence;
  button->slider = bar;
  button->whichUpgrade = which;
  button->multiplayer = true;
  MakeButton(label + " Plus", panel, "+", kCentre, glm::vec2(210, y), glm::vec2(56, 46),
             [ref = Ref<UpgradeButton>(button)] {
               if (ref) ref->Upgrade();
             }, true);
  return button;
}

GameObject* BuildScreen(MultiplayerPlayer* p, Transform* hud, const UpgradeData& u) {
  // At the right, clear of the middle of the screen where the fight is, and under the
  // killfeed.
  Image* panel = MakeImage("Online Upgrade Screen", hud, "Sprites/UiPanel", glm::vec2(1.0f, 0.5f),
                           glm::vec2(-40, -110), glm::vec2(540, 500), glm::vec4(1, 1, 1, 0.92f));
  Transform* t = panel->transform();
  MakeText("Title", t, "UPGRADES", 40, kCentre, glm::vec2(-80, 195), glm::vec2(300, 56), TextAlign::MiddleLeft,
           Rgb(0xffd23f));
  MakeText("Points Caption", t, "points", 22, kCentre, glm::vec2(170, 172), glm::vec2(120, 28),
           TextAlign::MiddleCenter, Rgb(0xb8c4dc));
  // The player keeps this text to show the points left while the screen is open; the badge on the
  // opening button has its own, `upgradesLeftText`.
  p->upgradesLeftScreenText = MakeText("Points Left", t, "0", 38, kCentre, glm::vec2(170, 205), glm::vec2(120, 44),
                                       TextAlign::MiddleCenter, Rgb(0x7dffa1));
  p->healthRegenUpgrade = BuildRow(t, "Health Regen", Upgrade::HealthRegen, u.healthRegen, 0);
  p->maxHealthUpgrade = BuildRow(t, "Max Health", Upgrade::MaxHealth, u.maxHealth, 1);
  p->bulletSpeedUpgrade = BuildRow(t, "Bullet Speed", Upgrade::BulletSpeed, u.bulletSpeed, 2);
  p->bulletDamageUpgrade = BuildRow(t, "Bullet Damage", Upgrade::BulletDamage, u.bulletDamage, 3);
  p->reloadUpgrade = BuildRow(t, "Reload", Upgrade::Reload, u.reload, 4);
  p->movementSpeedUpgrade = BuildRow(t, "Move Speed", Upgrade::MovementSpeed, u.movementSpeed, 5);
  MakeButton("Close", t, "BACK", kCentre, glm::vec2(0, -212), glm::vec2(200, 56),
             [ref = Ref<GameObject>(panel->gameObject())] {
               if (ref) ref->SetActive(false);
             });
  // Hidden only after all its rows exist; the opening button brings it up.
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

}  // namespace

void BuildOnlineUpgradeScreen(MultiplayerPlayer* player, Transform* hud, const UpgradeData& upgrades) {
  // Built first because the button's callback needs the finished screen. The screen hangs from the
  // HUD and not from the button, so hiding the button when the points run out leaves an open
  // screen up, and BACK still closes it.
  GameObject* screen = BuildScreen(player, hud, upgrades);
  // The panel is the way in: it shows when a rescue brings points and hides when none are
  // left, and a press opens or closes the screen.
  Button* open = MakeButton("Upgrades", hud, "UPGRADE", kBottomRight, glm::vec2(-40, 40), glm::vec2(300, 84),
                            [ref = Ref<GameObject>(screen)] {
                              if (ref) ref->SetActive(!ref->activeSelf());
                            }, true);
  // A child of the button, so it shows and hides with it. The offset of 18 pushes it over the
  // button's top right corner.
  GameObject* badge = MakeImage("Points Badge", open->transform(), "", glm::vec2(1, 1), glm::vec2(18, 18),
                                glm::vec2(56, 56), Rgb(0xff5a5f))->gameObject();
  player->upgradesLeftText = MakeText("Upgrades Left", badge->transform(), "", 30, kCentre, glm::vec2(0), glm::vec2(56, 56));
  player->upgradesUI = open->gameObject();
  open->gameObject()->SetActive(false);
}
