#include "content/menu/MenuScene.h"

#include "content/data/ShopData.h"
#include "content/game/Ads.h"
#include "content/kit/Kit.h"
#include "content/menu/HangarPanel.h"
#include "content/menu/MenuAudio.h"
#include "content/menu/MenuFades.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuPopups.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/ReviewPrompt.h"
#include "content/menu/SettingsPanel.h"
#include "content/menu/WorldChooser.h"
#include "core/Bootstrapper.h"
#include "frontend/Menu.h"
#include "frontend/SettingsPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace {

// The main panel's SETTINGS, in the place kept for it between ABOUT and QUIT.
void BuildSettingsButton(const MenuPanels& panels, SettingsPanel* settings) {
  Kit::MakeButton("Settings", panels.main, "SETTINGS", Kit::kCentre, kSettingsButtonPosition, glm::vec2(420, 90),
                  [ref = Ref<SettingsPanel>(settings)] {
                    if (ref) ref->Open();
                  });
}

// The recipe: each concern builds its own part of the scene. What is drawn later lies on top,
// so the pop-ups come late, the notifications over them (an "Equipped ..." shows while a
// purchase pop-up is still open) and the fades last. The audio comes after everything, so
// that every button and toggle of the scene clicks.
void BuildMenu(const ShopData& shop) {
  Kit::MakeMainCamera(Kit::Rgb(0x1d2b44));
  Canvas* canvas = Kit::MakeCanvas("Menu Canvas", 0);
  auto* menu = canvas->gameObject()->AddComponent<Menu>();
  menu->bOoTstRaPpEr = Engine::Current().FindTemplate(Bootstrapper::kTemplateName);
  MenuPanels panels = BuildMenuPanels(canvas, menu);
  BuildWorldChooser(canvas, menu);
  BuildMenuWidgets(canvas, panels, menu);
  BuildMenuPopups(canvas, menu);
  BuildHangarPanel(menu, shop);
  BuildIntro(canvas, menu);
  BuildNotifications(canvas);
  BuildMenuFades(canvas, menu);
  BuildAdManager();
  BuildSettingsButton(panels, BuildSettingsPanel(canvas->transform(), false));
  BuildReviewPrompt();
  BuildMenuAudio(menu);
}

}  // namespace

void RegisterMenuScene(Engine& engine, const ShopData& shop) {
  engine.RegisterScene(Menu::kMenuScene, [shop] { BuildMenu(shop); });
}
