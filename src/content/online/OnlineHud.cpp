/*
 * Builds the online match's interface and hands its texts, bars and hidden screens to the
 * MultiplayerPlayer that updates them. BuildNameLabel makes a world-space canvas that rides above
 * an airplane, and BuildOwnerHud a screen canvas with score, kills, health and reload, plus the
 * kill flash, the elimination banner and the game-over screen. The banner, the game-over screen
 * and the reconnecting notice start inactive, so other code has to switch them on. Both player
 * canvases hang under the airplane's root and share its lifetime.
 */
#include "content/online/OnlineHud.h"

#include "content/kit/Kit.h"
#include "content/kit/ScreenFlash.h"
#include "effects/stayPosition.h"
#include "effects/stayRotation.h"
#include <string>

#include "online/MultiplayerPlayer.h"
#include "online/ReconnectingNotice.h"
#include "platform/render/Animator.h"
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

// The killer's banner naming who went down; shown for 2 s after each kill.
void BuildEliminatedBanner(MultiplayerPlayer* player, Transform* hud) {
  RectTransform* banner = MakeRect("Eliminated", hud, kTop, glm::vec2(0, -130), glm::vec2(700, 110));
  MakeText("Eliminated Label", banner->transform(), "ELIMINATED", 34, kTop, glm::vec2(0, 0), glm::vec2(700, 44),
           TextAlign::MiddleCenter, Rgb(0xff5a4e));
  // The heading above it is fixed, so a kill has to change just this name before the banner is
  // shown.
  player->eliminatedText = MakeText("Eliminated Name", banner->transform(), "", 48, kTop, glm::vec2(0, -44),
                                    glm::vec2(700, 64), TextAlign::MiddleCenter, Rgb(0xffe07a));
  // The player gets the banner's parent and not its texts, so one switch shows or hides both
  // lines.
  player->eliminatedGO = banner->gameObject();
  banner->gameObject()->SetActive(false);
}

// The dead owner's screen: what the life earned, who ended it, and the way on.
void BuildGameOverScreen(MultiplayerPlayer* player, Transform* hud) {
  // Made first in this function and used as the parent of everything after it, so the shade, texts
  // and buttons appear and vanish together.
  RectTransform* screen = MakeRect("Game Over", hud, kCentre, glm::vec2(0, 0), glm::vec2(1920, 1080));
  MakeBackdrop("Shade", screen->transform(), glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
  Transform* s = screen->transform();
  MakeText("Title", s, "GAME OVER", 96, kCentre, glm::vec2(0, 330), glm::vec2(1000, 130));
  MakeText("Killed By Label", s, "Eliminated by", 36, kCentre, glm::vec2(0, 230), glm::vec2(800, 50),
           TextAlign::MiddleCenter, glm::vec4(1.0f), false);
  player->whoKilledMe = MakeText("Killed By", s, "", 56, kCentre, glm::vec2(0, 170), glm::vec2(800, 70),
                                 TextAlign::MiddleCenter, Rgb(0xff5a4e));
  // `value` points at one of the player's own Refs, so the loop can store each new text in the
  // right field. The rows are needed just while the loop runs.
  struct Row {
    const char* label;
    Ref<Text>* value;
    float y;
  };
  for (Row r : {Row{"Score", &player->gameOverScoreText, 70.0f}, Row{"Kills", &player->gameOverKillsText, 0.0f},
                Row{"Coins", &player->gameOverCoinsText, -70.0f}}) {
    MakeText(std::string(r.label) + " Label", s, r.label, 44, kCentre, glm::vec2(-150, r.y), glm::vec2(300, 60),
             TextAlign::MiddleLeft, glm::vec4(1.0f), false);
    *r.value = MakeText(std::string(r.label) + " Value", s, "0", 44, kCentre, glm::vec2(150, r.y), glm::vec2(300, 60),
                        TextAlign::MiddleRight, Rgb(0xffe07a));
  }
  // The button handlers get this Ref instead of the raw pointer, so a press can be ignored if the
  // player is gone.
  Ref<MultiplayerPlayer> me(player);
  MakeButton("Play Again", s, "Play Again", kCentre, glm::vec2(-180, -220), glm::vec2(320, 100),
             [me] { if (me) me->Restart(); }, true);
  MakeButton("Leave", s, "Menu", kCentre, glm::vec2(180, -220), glm::vec2(320, 100), [me] { if (me) me->Leave(); });
  player->gameOverScreen = screen->gameObject();
  screen->gameObject()->SetActive(false);
}

}  // namespace

void BuildNameLabel(MultiplayerPlayer* player, GameObject& root) {
  // Above the airplane whichever way it turns, and level.
  GameObject* label = GameObject::Create("Name Label", root.transform());
  // As a plain child the label would swing around the airplane as it turns. stayPosition holds it
  // at the offset from the root and stayRotation keeps it from tilting. The stored address stays
  // good because the label is itself a child of that root.
  auto* follow = label->AddComponent<stayPosition>();
  follow->follow = &root;
  follow->position = glm::vec3(0.0f, 1.3f, 0.0f);
  label->AddComponent<stayRotation>();
  // Turns layout pixels into world units: the label's 260 by 70 becomes 2.6 by 0.7 units under an
  // unscaled root. Without it the label would be a hundred times larger.
  label->transform()->SetLocalScale(glm::vec3(1.0f / kLabelPixelsPerUnit));
  auto* canvas = label->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  canvas->drawOrder = kOrderLabel;
  glm::vec2 size(260.0f, 70.0f);
  label->AddComponent<RectTransform>()->sizeDelta = size;
  player->playerName = MakeText("Nickname", label->transform(), "", 34, kTop, glm::vec2(0, 0), glm::vec2(260, 44));
  Slider* bar = MakeBar("Health", label->transform(), glm::vec2(0.5f, 0.0f), glm::vec2(0, 6), glm::vec2(160, 14),
                        Rgb(0x56c271));
  // The range is raised before the value is set, so that 100 already lies within it; the bar
  // starts full.
  bar->SetMaxValue(100.0f);
  bar->SetValue(100.0f);
  player->healthSliderWorld = bar;
}

GameObject* BuildOwnerHud(MultiplayerPlayer* player, GameObject& root) {
  // A canvas of its own, separate from the name label's, because this one stays fixed on the
  // screen while the label moves with the airplane.
  Canvas* hud = MakeCanvas("Player HUD", kOrderHud);
  hud->transform()->SetParent(root.transform(), false);
  Transform* t = hud->transform();
  player->scoreText = MakeText("Score", t, "Score: 5", 48, kTopLeft, glm::vec2(40, -28), glm::vec2(600, 70),
                               TextAlign::MiddleLeft);
  MakeText("Kills Label", t, "Kills", 36, kTopRight, glm::vec2(-170, -28), glm::vec2(160, 70), TextAlign::MiddleRight);
  player->killsText = MakeText("Kills", t, "0", 48, kTopRight, glm::vec2(-40, -28), glm::vec2(120, 70),
                               TextAlign::MiddleRight, Rgb(0xffe07a));
  Slider* health = MakeBar("Health", t, kBottomLeft, glm::vec2(40, 40), glm::vec2(480, 40), Rgb(0x56c271));
  // A child of the bar, so the letters sit on its left end and move with it if the bar is placed
  // elsewhere.
  MakeText("Health Label", health->transform(), "HP", 30, glm::vec2(0, 0.5f), glm::vec2(10, 0), glm::vec2(60, 40),
           TextAlign::MiddleLeft);
  health->SetMaxValue(100.0f);
  health->SetValue(100.0f);
  player->healthSlider = health;
  // Unlike the health bar it gets no range or starting value here, so those are left to the code
  // that drives it.
  player->shootTimeSlider = MakeBar("Reload", t, kBottomLeft, glm::vec2(40, 96), glm::vec2(320, 22), Rgb(0xffd23f));

  // The owner's screen flashes on each kill it makes, as in a run.
  player->enemyElimFlash = MakeScreenFlash(hud, "Elimination Flash", "Elimination", "Flash", 0.15f,
                                           glm::vec4(1.0f, 0.95f, 0.7f, 0.35f));
  // Added after the gauges, so the banner and then the game-over shade are drawn over them.
  BuildEliminatedBanner(player, t);
  BuildGameOverScreen(player, t);
  return hud->gameObject();
}

// The canvas passed in must stay active, as it carries the component that watches over the hidden
// panel.
void BuildReconnectingNotice(Transform* canvas) {
  RectTransform* panel = MakeRect("Reconnecting", canvas, kTop, glm::vec2(0, -40), glm::vec2(640, 90));
  MakeBackdrop("Shade", panel->transform(), glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
  MakeText("Reconnecting Label", panel->transform(), "Reconnecting…", 48, kCentre, glm::vec2(0, 0),
           glm::vec2(640, 90), TextAlign::MiddleCenter, Rgb(0xffe07a));
  panel->gameObject()->SetActive(false);
  // On the canvas, not on the panel: an inactive object gets no frames.
  canvas->gameObject()->AddComponent<ReconnectingNotice>()->notice = panel->gameObject();
}
