/*
 * Builds the results panel on the HUD canvas and wires it to a GameOver component, which receives
 * the value texts, sounds, revive offer and leave controls. An animator on the same object plays
 * the entrance, and its clip events call back into that component to sound the impact and begin
 * the count. The HUD has to be built first, because the screen finds two of its neighbours there
 * by name. The finished screen is handed to the Game through gameOverGO.
 */
#include "content/game/GameOverScreen.h"

#include <memory>
#include <string>

#include "content/data/GameOverData.h"
#include "content/game/GameScene.h"
#include "content/kit/Kit.h"
#include "core/Game.h"
#include "core/GameOver.h"
#include "core/ReviveButton.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace Kit;

// The names of the scene's parts that the screen arranges itself against.
constexpr const char* kStageChoice = "Choose Stage";
// Has to equal the name BuildFades gives its opening cover. If no such child is found, the screen
// is not moved and keeps the place it was created in.
constexpr const char* kEnterCover = "Enter Circle";

// Makes a fixed caption and a separate number beside it, and returns just the number, since that
// is the part GameOver rewrites. Both share the height y, so the three rows at 175, 115 and 55 lie
// 60 units apart.
Text* BuildCounter(Transform* parent, const std::string& label, float y) {
  MakeText(label + " Label", parent, label, 40, kCentre, glm::vec2(-170, y), glm::vec2(400, 60),
           TextAlign::MiddleLeft, Rgb(0xb8c4dc), false);
  return MakeText(label, parent, "0", 52, kCentre, glm::vec2(200, y), glm::vec2(300, 64), TextAlign::MiddleRight,
                  Rgb(0xffffff));
}

// Groups the button, the remaining-revives text and the countdown bar under one root that carries
// the ReviveButton. The text starts blank, so its wording has to come from that component.
ReviveButton* BuildRevive(Transform* panel, float secondsToPress) {
  GameObject* root = MakeRect("Revive", panel, kCentre, glm::vec2(0, -60), glm::vec2(560, 170))->gameObject();
  auto* revive = root->AddComponent<ReviveButton>();
  revive->secondsToPress = secondsToPress;
  // The click handler holds a Ref and tests it, so a press that arrives after the component is
  // gone does nothing.
  revive->butt = MakeButton("Revive Button", root->transform(), "REVIVE (WATCH AD)", kCentre, glm::vec2(0, 30),
                            glm::vec2(520, 100),
                            [ref = Ref<ReviveButton>(revive)] {
                              if (ref) ref->PressButt();
                            }, true);
  revive->revives = MakeText("Revives Left", root->transform(), "", 30, kCentre, glm::vec2(0, -78), glm::vec2(520, 44),
                             TextAlign::MiddleCenter, Rgb(0x7dffa1), false);
  revive->slider = MakeBar("Revive Countdown", root->transform(), kCentre, glm::vec2(0, -40), glm::vec2(520, 20),
                           Rgb(0x7dffa1));
  return revive;
}

// Retry and Menu both bank the run's coins, once (the controller counts what it banked), so
// leaving a lost run either way keeps what it earned.
GameObject* BuildLeaveControls(Transform* panel, Game* game) {
  GameObject* row = MakeRect("Continue", panel, kCentre, glm::vec2(0, -225), glm::vec2(600, 100))->gameObject();
  MakeButton("Retry", row->transform(), "RETRY", kCentre, glm::vec2(-150, 0), glm::vec2(260, 90),
             [ref = Ref<Game>(game)] {
               if (!ref) return;
               // Coins are banked before the scene change is requested, while this run's Game is
               // still there to do it. The Menu handler keeps the same order.
               ref->SaveCoins();
               ref->LoadScene(kGameSceneName);
             });
  MakeButton("Menu", row->transform(), "MENU", kCentre, glm::vec2(150, 0), glm::vec2(260, 90),
             [ref = Ref<Game>(game)] {
               if (!ref) return;
               ref->SaveCoins();
               ref->LoadScene("Menu");
             });
  return row;
}

// Each showing: the panel lands with the impact sound, and the count-up starts once it has
// settled. Enabling the screen restarts the animator, so every death plays it again.
std::shared_ptr<AnimatorController> Entrance() {
  auto land = std::make_shared<AnimationClip>();
  land->name = "Land";
  land->length = 0.45f;
  land->Scale("Panel", {{0.0f, glm::vec3(1.35f)}, {0.18f, glm::vec3(0.95f)}, {0.3f, glm::vec3(1.0f)}});
  land->Event(0.0f, [](GameObject& o) {
    if (auto* over = o.GetComponent<GameOver>()) over->ImpactSound();
  });
  // The panel reaches its final scale at 0.3 s, so this event at 0.35 s starts the count just
  // after the landing and still inside the 0.45 s clip.
  land->Event(0.35f, [](GameObject& o) {
    if (auto* over = o.GetComponent<GameOver>()) over->DoSTart();
  });
  // Has no keys or events of its own: it gives the animator somewhere to rest after Land, so the
  // impact and the count-up are not fired again while the screen stays up.
  auto shown = std::make_shared<AnimationClip>();
  shown->name = "Shown";
  shown->length = 1.0f;
  shown->loop = true;
  auto c = std::make_shared<AnimatorController>();
  c->State("Land", land).State("Shown", shown);
  c->AfterClip("Land", "Shown");
  return c;
}

}  // namespace

// Call it after BuildHud and after whatever adds the stage choice, as both are looked up among the
// canvas's children at this moment and are skipped if absent.
void BuildGameOverScreen(Canvas* hud, Game* game, const GameOverData& data) {
  GameObject* screen = MakeBackdrop("Game Over", hud->transform(), Rgb(0x0b1020, 0.72f))->gameObject();
  // Under the scene's fade covers, so that leaving by Retry or Menu fades the screen out too.
  if (Transform* cover = hud->transform()->Find(kEnterCover)) screen->transform()->SetSiblingIndex(cover->GetSiblingIndex());

  Image* panel = MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0), glm::vec2(820, 660));
  MakeText("Title", panel->transform(), "GAME OVER", 84, kCentre, glm::vec2(0, 260), glm::vec2(760, 110),
           TextAlign::MiddleCenter, Rgb(0xd6453d));
  auto* over = screen->AddComponent<GameOver>();
  over->scoreText = BuildCounter(panel->transform(), "Score", 175);
  over->coinsText = BuildCounter(panel->transform(), "Coins", 115);
  over->enemiesDestroyed = BuildCounter(panel->transform(), "Enemies destroyed", 55);
  over->countingUp = LoadSound(data.countingUp);
  over->gameOverImpact = LoadSound(data.impact);
  over->textLerpSpeed = data.textLerpSpeed;
  over->button = BuildRevive(panel->transform(), data.secondsToPress);
  over->continueGO = BuildLeaveControls(panel->transform(), game);
  if (Transform* stage = hud->transform()->Find(kStageChoice)) over->coveredPanels.push_back(stage->gameObject());
  // The animator sits on the screen object because the clip scales the child named Panel and its
  // events look for GameOver on that object.
  screen->AddComponent<Animator>()->controller = Entrance();
  game->gameOverGO = screen;
}
