#include "content/online/OnlineHud.h"

#include "content/kit/Kit.h"
#include "effects/stayPosition.h"
#include "effects/stayRotation.h"
#include "online/MultiplayerPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace Kit;

// The label is laid out in pixels and shown at this many to the world unit.
constexpr float kLabelPixelsPerUnit = 100.0f;
constexpr int kOrderLabel = 60;
constexpr int kOrderHud = 50;

}  // namespace

void BuildNameLabel(MultiplayerPlayer* player, GameObject& root) {
  // Above the airplane whichever way it turns, and level.
  GameObject* label = GameObject::Create("Name Label", root.transform());
  auto* follow = label->AddComponent<stayPosition>();
  follow->follow = &root;
  follow->position = glm::vec3(0.0f, 1.3f, 0.0f);
  label->AddComponent<stayRotation>();
  label->transform()->SetLocalScale(glm::vec3(1.0f / kLabelPixelsPerUnit));
  auto* canvas = label->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  canvas->drawOrder = kOrderLabel;
  glm::vec2 size(260.0f, 70.0f);
  label->AddComponent<RectTransform>()->sizeDelta = size;
  player->playerName = MakeText("Nickname", label->transform(), "", 34, kTop, glm::vec2(0, 0), glm::vec2(260, 44));
  Slider* bar = MakeBar("Health", label->transform(), glm::vec2(0.5f, 0.0f), glm::vec2(0, 6), glm::vec2(160, 14),
                        Rgb(0x56c271));
  bar->SetMaxValue(100.0f);
  bar->SetValue(100.0f);
  player->healthSliderWorld = bar;
}

GameObject* BuildOwnerHud(MultiplayerPlayer* player, GameObject& root) {
  Canvas* hud = MakeCanvas("Player HUD", kOrderHud);
  hud->transform()->SetParent(root.transform(), false);
  Transform* t = hud->transform();
  player->scoreText = MakeText("Score", t, "Score: 5", 48, kTopLeft, glm::vec2(40, -28), glm::vec2(600, 70),
                               TextAlign::MiddleLeft);
  MakeText("Kills Label", t, "Kills", 36, kTopRight, glm::vec2(-170, -28), glm::vec2(160, 70), TextAlign::MiddleRight);
  player->killsText = MakeText("Kills", t, "0", 48, kTopRight, glm::vec2(-40, -28), glm::vec2(120, 70),
                               TextAlign::MiddleRight, Rgb(0xffe07a));
  Slider* health = MakeBar("Health", t, kBottomLeft, glm::vec2(40, 40), glm::vec2(480, 40), Rgb(0x56c271));
  MakeText("Health Label", health->transform(), "HP", 30, glm::vec2(0, 0.5f), glm::vec2(10, 0), glm::vec2(60, 40),
           TextAlign::MiddleLeft);
  health->SetMaxValue(100.0f);
  health->SetValue(100.0f);
  player->healthSlider = health;
  player->shootTimeSlider = MakeBar("Reload", t, kBottomLeft, glm::vec2(40, 96), glm::vec2(320, 22), Rgb(0xffd23f));

  RectTransform* panel = MakeRect("Upgrades", t, kBottomRight, glm::vec2(-40, 40), glm::vec2(360, 80));
  MakeText("Upgrades Label", panel->transform(), "Upgrades", 30, glm::vec2(0.0f, 0.5f), glm::vec2(0, 0),
           glm::vec2(220, 60), TextAlign::MiddleLeft);
  player->upgradesLeftText = MakeText("Upgrades Left", panel->transform(), "", 40, glm::vec2(1.0f, 0.5f),
                                      glm::vec2(0, 0), glm::vec2(120, 60), TextAlign::MiddleRight, Rgb(0xffe07a));
  player->upgradesUI = panel->gameObject();
  player->upgradesLeftScreenText = player->upgradesLeftText;
  return hud->gameObject();
}
