#pragma once

#include <glm/glm.hpp>

class Canvas;
class Menu;
class Transform;

// The strip of menu panels that Menu slides: the main panel in the middle, the about panel
// one screen to its right and the hangar (HangarPanel) one to its left.
struct MenuPanels {
  Transform* main = nullptr;
  Transform* about = nullptr;
};

inline constexpr float kPanelWidth = 1920.0f;
// Free for the settings panel's button, between ABOUT and QUIT on the main panel.
inline constexpr glm::vec2 kSettingsButtonPosition{0.0f, -280.0f};

MenuPanels BuildMenuPanels(Canvas* canvas, Menu* menu);
// The first-play introduction, over everything but the pop-ups and the fades.
void BuildIntro(Canvas* canvas, Menu* menu);
