/*
 * Assembles the pause screen: a dimming backdrop that holds a panel of three buttons and the
 * settings. One RunPause component ties it together, as it is handed the backdrop, the game and
 * the settings. The buttons keep no state and pass each press on to RunPause or to the settings
 * panel.
 */
#include "content/game/PausePanel.h"

#include "content/kit/Kit.h"
#include "content/menu/SettingsPanel.h"
#include "core/Game.h"
#include "core/RunPause.h"
#include "frontend/SettingsPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Kit::kCentre;
using Kit::Rgb;

constexpr const char* kEnterCover = "Enter Circle";

}  // namespace

RunPause* BuildPausePanel(Canvas* hud, Game* game) {
  GameObject* screen = Kit::MakeBackdrop("Pause", hud->transform(), Rgb(0x0b1020, 0.66f))->gameObject();
  // Under the scene's fade covers, so that leaving for the menu fades the panel out too.
  if (Transform* cover = hud->transform()->Find(kEnterCover)) screen->transform()->SetSiblingIndex(cover->GetSiblingIndex());
  // Sits on the backdrop's parent, not on the backdrop itself, so switching the panel off does not
  // switch off the component that has to bring it back.
  auto* pause = screen->transform()->parent()->gameObject()->AddComponent<RunPause>();
  pause->panel = screen;
  pause->game = game;
  Image* panel = Kit::MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0),
                                glm::vec2(620, 560));
  Kit::MakeText("Title", panel->transform(), "PAUSED", 72, kCentre, glm::vec2(0, 190), glm::vec2(560, 100),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  Kit::MakeButton("Resume", panel->transform(), "RESUME", kCentre, glm::vec2(0, 60), glm::vec2(360, 90),
                  [ref = Ref<RunPause>(pause)] {
                    if (ref) ref->Resume();
                  }, true);
  // Made after the panel and under the same backdrop, so it comes later among the siblings and
  // lies over the buttons.
  SettingsPanel* settings = BuildSettingsPanel(screen->transform(), false);
  Kit::MakeButton("Settings", panel->transform(), "SETTINGS", kCentre, glm::vec2(0, -50), glm::vec2(360, 90),
                  [ref = Ref<SettingsPanel>(settings)] {
                    if (ref) ref->Open();
                  });
  Kit::MakeButton("Menu", panel->transform(), "MENU", kCentre, glm::vec2(0, -160), glm::vec2(360, 90),
                  [ref = Ref<RunPause>(pause)] {
                    if (ref) ref->ToMenu();
                  });
  // Escape also drives the pause, so the settings must not react to it on their own; RunPause gets
  // a pointer to them instead.
  settings->closeOnEscape = false;
  pause->settings = settings;
  return pause;
}
