/*
 * Builds the overlay of a run and hands each live element to the object that updates it: counters,
 * covers and the streak root to the Game, bars, flashes and streak texts to the Airplane. Both
 * must therefore exist before BuildHud is called. Movement comes from small animator controllers
 * assembled here in code, whose clips address children by name. Other builders add their screens
 * to the returned canvas and look up some of its children, so those names are part of the
 * contract.
 */
#include "content/game/Hud.h"

#include <memory>
#include <string>

#include "content/kit/Kit.h"
#include "content/kit/ScreenFlash.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "core/HealthCracks.h"
#include "core/PlayerHealth.h"
#include "effects/HurtVignette.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace Kit;

// The hit flash is faint while the airplane is healthy and strong only once it is nearly
// spent: at 70 % health and above a hit barely tints the edge, at 25 % and below it is the
// full red warning.
void BuildHurtStrength(GameObject* flash) {
  // The name has to match the one BuildHud passes to MakeScreenFlash for the hurt flash. If the
  // child is not found, the vignette is left without an image.
  Transform* blood = flash->transform()->Find("Blood");
  auto* vignette = flash->AddComponent<HurtVignette>();
  vignette->image = blood ? blood->gameObject()->GetComponent<Image>() : nullptr;
  vignette->faintAlpha = 0.15f;
  vignette->strongAlpha = 0.6f;
  vignette->faintFrom = 0.7f;
  vignette->strongFrom = 0.25f;
}

// Enter pops the display up; Exit hides it. A trigger nothing takes is cleared.
std::shared_ptr<AnimatorController> StreakAnimations() {
  // Three states form a loop: Hidden waits with the panel off, Enter shows it, and Exit shrinks it
  // and then falls back to Hidden when its clip ends.
  auto enter = std::make_shared<AnimationClip>();
  enter->name = "Enter";
  enter->length = 0.2f;
  // Turns the panel on and sets its scale at time 0, which undoes what Exit left behind: an
  // inactive panel at scale 0.2. It then overshoots to 1.1 at 0.1 s and settles at 1.0.
  enter->Active("Panel", {{0.0f, true}}).Scale("Panel", {{0.0f, glm::vec3(0.6f)}, {0.1f, glm::vec3(1.1f)}, {0.2f, glm::vec3(1.0f)}});
  auto exit = std::make_shared<AnimationClip>();
  exit->name = "Exit";
  exit->length = 0.15f;
  // The panel is kept active while it shrinks and is switched off at 0.15 s, the moment the
  // shrinking ends; switching it off sooner would cut the animation short.
  exit->Scale("Panel", {{0.0f, glm::vec3(1.0f)}, {0.15f, glm::vec3(0.2f)}}).Active("Panel", {{0.0f, true}, {0.15f, false}});
  auto hidden = std::make_shared<AnimationClip>();
  hidden->name = "Hidden";
  hidden->length = 0.1f;
  hidden->Active("Panel", {{0.0f, false}});
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("Enter").Trigger("Exit");
  c->State("Hidden", hidden).State("Enter", enter).State("Exit", exit);
  // Exit is accepted from the Enter state alone, so firing it while the display is hidden does not
  // flash the panel up again.
  c->OnTrigger("", "Enter", "Enter").OnTrigger("Enter", "Exit", "Exit");
  c->AfterClip("Exit", "Hidden");
  return c;
}

// Splits the display between two owners: the Airplane gets the texts, the timer bar and the
// animator, and the Game gets the root object.
void BuildStreakDisplay(Canvas* hud, Game* game, Airplane* plane) {
  RectTransform* root = MakeRect("Streak", hud->transform(), glm::vec2(0.5f, 0.78f), glm::vec2(0), glm::vec2(420, 150));
  GameObject* panel = MakeImage("Panel", root->transform(), "Sprites/UiPanelDark", kCentre, glm::vec2(0),
                                glm::vec2(420, 150), glm::vec4(1, 1, 1, 0.85f))->gameObject();
  plane->eliminationAmountText = MakeText("Count", panel->transform(), "x2", 64, glm::vec2(0.28f, 0.6f), glm::vec2(0),
                                          glm::vec2(200, 80), TextAlign::MiddleCenter, Rgb(0xffd23f));
  plane->coinAmountText = MakeText("Coins", panel->transform(), "0", 44, glm::vec2(0.72f, 0.6f), glm::vec2(0),
                                   glm::vec2(200, 70), TextAlign::MiddleCenter, Rgb(0xffe07a));
  // Hangs on the root and not on the panel, so the clips, which act on Panel, neither scale nor
  // hide it. It starts blank.
  plane->comboText = MakeText("Combo", root->transform(), "", 52, glm::vec2(0.5f, 1.0f), glm::vec2(0, 40),
                              glm::vec2(420, 70), TextAlign::MiddleCenter, Rgb(0xff5a5f));
  plane->timeAmountSlider = MakeBar("Timer", panel->transform(), glm::vec2(0.5f, 0.18f), glm::vec2(0),
                                    glm::vec2(360, 18), Rgb(0xffd23f));
  // Placed on the root because the clips switch the panel off; an animator on the panel itself
  // would be disabled along with it and could not bring it back.
  auto* animator = root->gameObject()->AddComponent<Animator>();
  animator->controller = StreakAnimations();
  plane->streakAnimator = animator;
  game->enemyElimStreak = root->gameObject();
}

// Sets the starting texts and passes the three labels to the Game, which owns them from then on as
// far as their content goes. The icon is fixed, so no pointer to it is kept.
void BuildCounters(Canvas* hud, Game* game) {
  game->scoreText = MakeText("Score", hud->transform(), "Score: 0", 48, kTopLeft, glm::vec2(40, -28),
                             glm::vec2(600, 70), TextAlign::MiddleLeft);
  game->waveText = MakeText("Wave", hud->transform(), "Wave 0", 52, kTop, glm::vec2(0, -28), glm::vec2(500, 70));
  MakeImage("Coin Icon", hud->transform(), "Sprites/Coin", kTopRight, glm::vec2(-40, -36), glm::vec2(56, 56));
  game->coinText = MakeText("Coins", hud->transform(), "0", 48, kTopRight, glm::vec2(-110, -28), glm::vec2(400, 70),
                            TextAlign::MiddleRight, Rgb(0xffe07a));
}

// Makes the health and reload bars and connects the health bar to its three readers: the Airplane,
// the HealthCracks if the airplane has one, and the PlayerHealth made here. All of them share one
// Slider, so a single change of its value reaches each.
void BuildBars(Canvas* hud, Airplane* plane, const Template* healthLoose) {
  Image* fill = nullptr;
  Slider* health = MakeBar("Health", hud->transform(), kBottomLeft, glm::vec2(40, 40), glm::vec2(480, 40),
                           Rgb(0x56c271), &fill);
  MakeText("Health Label", health->transform(), "HP", 30, glm::vec2(0, 0.5f), glm::vec2(10, 0), glm::vec2(60, 40),
           TextAlign::MiddleLeft);
  // The bar starts full, so the run does not open with a rising bar and a puff of smoke.
  health->SetMaxValue(100.0f);
  // Follows the maximum, so that 100 already lies within the slider's range when it is set.
  health->SetValue(100.0f);
  plane->healthSlider = health;
  // The cracks and smoke on the airplane read the same bar.
  if (auto* cracks = plane->GetComponent<HealthCracks>()) cracks->slider = health;
  // PlayerHealth lives on an object of its own beside the bar and is given the bar's transform as
  // sliderParent, along with the fill image that MakeBar returned through its last argument.
  GameObject* barObject = GameObject::Create("Health Bar", hud->transform());
  auto* bar = barObject->AddComponent<PlayerHealth>();
  bar->playerSlider = health;
  bar->fill = fill;
  bar->healthLoose = healthLoose;
  bar->sliderParent = health->transform();
  plane->shootTimeSlider = MakeBar("Reload", hud->transform(), kBottomLeft, glm::vec2(40, 96), glm::vec2(320, 22),
                                   Rgb(0xffd23f));
}

// A black cover that shrinks away as the scene opens, and one that grows as it closes.
void BuildFades(Canvas* hud, Game* game) {
  // BuildGameOverScreen finds this cover by its name to place itself beneath it, so renaming one
  // means renaming the other.
  Image* enter = MakeBackdrop("Enter Circle", hud->transform(), Rgb(0x000000, 1.0f));
  // The cover spans the screen while it opens, and without this it would catch clicks meant for
  // the controls below it.
  enter->raycastTarget = false;
  auto fadeIn = std::make_shared<AnimationClip>();
  fadeIn->name = "In";
  fadeIn->length = 0.6f;
  // Just the height shrinks, from 1 to 0, so the cover closes like a shutter. It is switched off
  // at 0.6 s, exactly when it has become flat.
  fadeIn->Scale("", {{0.0f, glm::vec3(1.0f)}, {0.6f, glm::vec3(1.0f, 0.0f, 1.0f)}}).Active("", {{0.0f, true}, {0.6f, false}});
  auto inController = std::make_shared<AnimatorController>();
  inController->State("In", fadeIn);
  enter->gameObject()->AddComponent<Animator>()->controller = inController;
  game->enterCircle = enter->gameObject();
  Image* exit = MakeBackdrop("Exit Circle", hud->transform(), Rgb(0x000000, 1.0f));
  auto fadeOut = std::make_shared<AnimationClip>();
  fadeOut->name = "Out";
  fadeOut->length = 0.8f;
  // The opening run backwards: the height grows from 0 to 1 over 0.8 s, so the cover is flat, and
  // thus invisible, on its first frame.
  fadeOut->Scale("", {{0.0f, glm::vec3(1.0f, 0.0f, 1.0f)}, {0.8f, glm::vec3(1.0f)}});
  auto outController = std::make_shared<AnimatorController>();
  outController->State("Out", fadeOut);
  exit->gameObject()->AddComponent<Animator>()->controller = outController;
  game->exitCircle = exit->gameObject();
}

}  // namespace

// Call once per scene, after the airplane has its components, because BuildBars looks for
// HealthCracks on it right away.
Canvas* BuildHud(Game* game, Airplane* plane, const Template* healthLoose) {
  Canvas* hud = MakeCanvas("HUD", 0);
  BuildCounters(hud, game);
  BuildBars(hud, plane, healthLoose);
  // Flashes on every kill, and a red edge when hit.
  plane->enemyElim = MakeScreenFlash(hud, "Elimination Flash", "Elimination", "Flash", 0.15f,
                                     glm::vec4(1.0f, 0.95f, 0.7f, 0.35f));
  plane->bloodAnimator = MakeScreenFlash(hud, "Hurt", "Blood", "Hurt", 0.25f, glm::vec4(0.9f, 0.1f, 0.1f, 0.15f));
  // Needs bloodAnimator from the line above, since the vignette is added to that same object. The
  // flash's starting alpha of 0.15 equals the vignette's faintAlpha.
  BuildHurtStrength(plane->bloodAnimator->gameObject());
  game->revived = MakeText("Revived", hud->transform(), "REVIVED!", 64, glm::vec2(0.5f, 0.62f), glm::vec2(0),
                           glm::vec2(600, 90), TextAlign::MiddleCenter, Rgb(0x7dffa1))->gameObject();
  BuildFades(hud, game);
  BuildStreakDisplay(hud, game, plane);
  return hud;
}
