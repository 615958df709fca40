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
  float y = 150.0f - static_cast<float>(row) * 64.0f;
  MakeText(label, panel, label, 28, kCentre, glm::vec2(-150, y), glm::vec2(250, 52), TextAlign::MiddleLeft);
  Slider* bar = MakeBar(label + " Points", panel, kCentre, glm::vec2(55, y), glm::vec2(170, 22), Rgb(0x56c271));
  auto* button = GameObject::Create(label + " Upgrade", panel)->AddComponent<UpgradeButton>();
  button->influence = influence;
  button->slider = bar;
  button->whichUpgrade = which;
  button->multiplayer = true;
  MakeButton(label + " Plus", panel, "+", kCentre, glm::vec2(200, y), glm::vec2(60, 52),
             [ref = Ref<UpgradeButton>(button)] {
               if (ref) ref->Upgrade();
             }, true);
  return button;
}

GameObject* BuildScreen(MultiplayerPlayer* p, Transform* hud, const UpgradeData& u) {
  // At the right, clear of the middle of the screen where the fight is.
  Image* panel = MakeImage("Online Upgrade Screen", hud, "Sprites/UiPanel", glm::vec2(1.0f, 0.5f),
                           glm::vec2(-40, 40), glm::vec2(520, 560), glm::vec4(1, 1, 1, 0.92f));
  Transform* t = panel->transform();
  MakeText("Title", t, "UPGRADES", 44, kCentre, glm::vec2(-60, 228), glm::vec2(300, 64), TextAlign::MiddleLeft,
           Rgb(0xffd23f));
  MakeText("Points Caption", t, "points", 22, kCentre, glm::vec2(150, 206), glm::vec2(120, 30),
           TextAlign::MiddleCenter, Rgb(0xb8c4dc));
  p->upgradesLeftScreenText = MakeText("Points Left", t, "0", 40, kCentre, glm::vec2(150, 240), glm::vec2(120, 48),
                                       TextAlign::MiddleCenter, Rgb(0x7dffa1));
  p->healthRegenUpgrade = BuildRow(t, "Health Regen", Upgrade::HealthRegen, u.healthRegen, 0);
  p->maxHealthUpgrade = BuildRow(t, "Max Health", Upgrade::MaxHealth, u.maxHealth, 1);
  p->bulletSpeedUpgrade = BuildRow(t, "Bullet Speed", Upgrade::BulletSpeed, u.bulletSpeed, 2);
  p->bulletDamageUpgrade = BuildRow(t, "Bullet Damage", Upgrade::BulletDamage, u.bulletDamage, 3);
  p->reloadUpgrade = BuildRow(t, "Reload", Upgrade::Reload, u.reload, 4);
  p->movementSpeedUpgrade = BuildRow(t, "Move Speed", Upgrade::MovementSpeed, u.movementSpeed, 5);
  MakeButton("Close", t, "BACK", kCentre, glm::vec2(0, -230), glm::vec2(200, 64),
             [ref = Ref<GameObject>(panel->gameObject())] {
               if (ref) ref->SetActive(false);
             });
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

}  // namespace

void BuildOnlineUpgradeScreen(MultiplayerPlayer* player, Transform* hud, const UpgradeData& upgrades) {
  GameObject* screen = BuildScreen(player, hud, upgrades);
  // The panel is the way in: it shows when a rescue brings points and hides when none are
  // left, and a press opens or closes the screen.
  Button* open = MakeButton("Upgrades", hud, "UPGRADE", kBottomRight, glm::vec2(-40, 40), glm::vec2(300, 84),
                            [ref = Ref<GameObject>(screen)] {
                              if (ref) ref->SetActive(!ref->activeSelf());
                            }, true);
  GameObject* badge = MakeImage("Points Badge", open->transform(), "", glm::vec2(1, 1), glm::vec2(18, 18),
                                glm::vec2(56, 56), Rgb(0xff5a5f))->gameObject();
  player->upgradesLeftText = MakeText("Upgrades Left", badge->transform(), "", 30, kCentre, glm::vec2(0), glm::vec2(56, 56));
  player->upgradesUI = open->gameObject();
  open->gameObject()->SetActive(false);
}
