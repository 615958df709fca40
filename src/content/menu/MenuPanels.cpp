/*
 * Builds the strip's main and about panels, and the first-play introduction. Each panel is as
 * large as the 1920 by 1080 strip and has its own place along it, and buttons change panels by
 * telling Menu where to send the strip. The strip is stored in menu->menuScreen because the hangar
 * is hung on it later. Listeners that act on an object hold a Ref and test it, so a click does
 * nothing once the target is gone.
 */
#include "content/menu/MenuPanels.h"

#include <string>

#include "content/kit/Kit.h"
#include "content/menu/HangarPanel.h"
#include "frontend/Menu.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Kit::kCentre;
using Kit::Rgb;

constexpr const char* kAbout =
    "SKYFRAY\n\n"
    "Fly through four worlds, shoot down their waves and bosses,\n"
    "rescue parachuters and spend your coins in the hangar.\n\n"
    "Move: point where to fly.   Shoot: hold the button.\n"
    "F11: full screen.";

constexpr const char* kIntro =
    "Welcome aboard, pilot!\n\n"
    "Point where you want to fly and hold the button to shoot.\n"
    "Beat Central Park to open Atlantis, and so on.\n"
    "500 coins are in your pocket to start with.";

// x is the panel's place on the strip: 0 is in view while the strip rests, and 1920 lies one
// screen to the right.
Transform* Panel(const char* name, Transform* strip, float x) {
  return Kit::MakeRect(name, strip, kCentre, glm::vec2(x, 0.0f), glm::vec2(1920, 1080))->transform();
}

void BuildMain(Transform* panel, Menu* menu) {
  Kit::MakeText("Title", panel, "SKYFRAY", 170, kCentre, glm::vec2(0, 300), glm::vec2(1400, 220),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  Ref<Menu> ref(menu);
  Kit::MakeButton("Play", panel, "PLAY", kCentre, glm::vec2(0, 60), glm::vec2(520, 130),
                  [ref] {
                    if (ref) ref->ChooseWorldBool(true);
                  },
                  true);
  Kit::MakeButton("Hangar", panel, "HANGAR", kCentre, glm::vec2(0, -70), glm::vec2(420, 90), [ref] {
    if (ref) ref->SetX(kHangarStripX);
  });
  Kit::MakeButton("About", panel, "ABOUT", kCentre, glm::vec2(0, -175), glm::vec2(420, 90), [ref] {
    // The strip moves the opposite way to the panel it shows: the about panel lies at +1920, so
    // the strip goes to -1920 and 1920 - 1920 = 0 puts the panel in the middle.
    if (ref) ref->SetX(-kPanelWidth);
  });
  // ABOUT reaches down to -220 and QUIT starts at -340, so the settings button, 90 high at -280,
  // fits between them with 15 free on each side.
  Kit::MakeButton("Quit", panel, "QUIT", kCentre, glm::vec2(0, -385), glm::vec2(420, 90), [] { Application::Quit(); });
}

// Erasing every saved thing asks first: one stray click must not cost a player's progress.
void BuildReset(Transform* panel, Menu* menu) {
  Ref<Menu> ref(menu);
  // RESET PROGRESS only shows this box. Reset itself is called from ERASE alone, and KEEP hides
  // the box with nothing erased.
  Image* confirm = Kit::MakeImage("Reset Confirm", panel, "Sprites/UiPanelDark", kCentre, glm::vec2(0, -330),
                                  glm::vec2(900, 200));
  GameObject* confirmObject = confirm->gameObject();
  Kit::MakeText("Question", confirm->transform(), "Erase all coins, items and worlds?", 40, glm::vec2(0.5f, 0.75f),
                glm::vec2(0), glm::vec2(860, 60), TextAlign::MiddleCenter, Rgb(0xffffff));
  Kit::MakeButton("Erase", confirm->transform(), "ERASE", glm::vec2(0.5f, 0.3f), glm::vec2(-170, 0),
                  glm::vec2(280, 80), [ref] {
                    if (ref) ref->Reset();
                  });
  Kit::MakeButton("Keep", confirm->transform(), "KEEP", glm::vec2(0.5f, 0.3f), glm::vec2(170, 0), glm::vec2(280, 80),
                  [confirmObject = Ref<GameObject>(confirmObject)] {
                    if (confirmObject) confirmObject->SetActive(false);
                  }, true);
  confirmObject->SetActive(false);
  Kit::MakeButton("Reset", panel, "RESET PROGRESS", kCentre, glm::vec2(0, -200), glm::vec2(520, 100),
                  [confirmObject = Ref<GameObject>(confirmObject)] {
                    if (confirmObject) confirmObject->SetActive(true);
                  });
}

void BuildAbout(Transform* panel, Menu* menu) {
  // The words are handed to the menu while the label is built blank, so building the panel does
  // not yet put them on it.
  menu->aboutString = kAbout;
  menu->aboutText = Kit::MakeText("About Text", panel, "", 40, kCentre, glm::vec2(0, 170), glm::vec2(1500, 500),
                                  TextAlign::MiddleCenter, Rgb(0xe8eef8), false);
  BuildReset(panel, menu);
  Ref<Menu> ref(menu);
  Kit::MakeButton("Back", panel, "BACK", Kit::kTopLeft, glm::vec2(40, -40), glm::vec2(260, 90), [ref] {
    if (ref) ref->SetX(0.0f);
  });
}

}  // namespace

MenuPanels BuildMenuPanels(Canvas* canvas, Menu* menu) {
  RectTransform* strip = Kit::MakeRect("Menu Screen", canvas->transform(), kCentre, glm::vec2(0), glm::vec2(1920, 1080));
  menu->menuScreen = strip->transform();
  // Closes this share of the way each second: a panel is across in about half a second.
  menu->screenLerp = 8.0f;
  MenuPanels panels;
  panels.main = Panel("Main Panel", strip->transform(), 0.0f);
  panels.about = Panel("About Panel", strip->transform(), kPanelWidth);
  BuildMain(panels.main, menu);
  BuildAbout(panels.about, menu);
  return panels;
}

void BuildIntro(Canvas* canvas, Menu* menu) {
  // The backdrop is the object that is shown and hidden; the box, text and button follow it
  // because they are under it.
  Image* shade = Kit::MakeBackdrop("Intro", canvas->transform(), Rgb(0x0b1220, 0.9f));
  GameObject* intro = shade->gameObject();
  Image* box = Kit::MakeImage("Intro Box", shade->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0),
                              glm::vec2(1200, 620));
  Kit::MakeText("Intro Text", box->transform(), kIntro, 40, kCentre, glm::vec2(0, 70), glm::vec2(1120, 400),
                TextAlign::MiddleCenter, Rgb(0xffffff), false);
  Kit::MakeButton("Intro Go", box->transform(), "LET'S FLY", glm::vec2(0.5f, 0.0f), glm::vec2(0, 90),
                  glm::vec2(420, 110), [intro = Ref<GameObject>(intro)] {
                    if (intro) intro->SetActive(false);
                  }, true);
  // Handed over through menu->intro and then hidden, so the introduction stays out of sight until
  // it is switched on.
  menu->intro = intro;
  intro->SetActive(false);
}
