/*
 * Builds four pop-ups of one pattern, all hidden at first, and stores them in Menu. The coin
 * pop-up gets its picture and amount here; the airplane, gun and powerup ones have only a title
 * and a button until FillPopup in the hangar's code adds theirs.
 */
#include "content/menu/MenuPopups.h"

#include <string>

#include "content/kit/Kit.h"
#include "effects/IgnoreUiRaycastWhenInactive.h"
#include "frontend/Menu.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Kit::kCentre;
using Kit::Rgb;

// A shade over the whole screen, so nothing behind it takes a click, and a box with a title;
// tall enough that a two-line gun description clears the OK button.
Image* Popup(Canvas* canvas, const std::string& name, const std::string& title) {
  Image* shade = Kit::MakeBackdrop(name, canvas->transform(), Rgb(0x000000, 0.6f));
  Image* box = Kit::MakeImage(name + " Box", shade->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0),
                              glm::vec2(760, 560));
  Kit::MakeText(name + " Title", box->transform(), title, 56, glm::vec2(0.5f, 1.0f), glm::vec2(0, -80),
                glm::vec2(700, 80), TextAlign::MiddleCenter, Rgb(0xffd23f));
  // Closing hides the shade, which takes the box with it and frees the screen for clicks again.
  Kit::MakeButton(name + " Close", box->transform(), "OK", glm::vec2(0.5f, 0.0f), glm::vec2(0, 80),
                  glm::vec2(300, 100), [o = Ref<GameObject>(shade->gameObject())] {
                    if (o) o->SetActive(false);
                  },
                  true);
  shade->gameObject()->AddComponent<IgnoreUiRaycastWhenInactive>();
  shade->gameObject()->SetActive(false);
  // The box is returned so that the caller can add to it; the shade is its parent. FillPopup takes
  // the shade's first child as the box, so nothing may be put ahead of it there.
  return box;
}

}  // namespace

void BuildMenuPopups(Canvas* canvas, Menu* menu) {
  // The menu must hold the shade: switching on the box alone would leave it under a hidden parent.
  menu->purchasedItem = Popup(canvas, "Purchased Item", "NEW AIRPLANE!")->transform()->parent()->gameObject();
  menu->purchasedGun = Popup(canvas, "Purchased Gun", "NEW GUN!")->transform()->parent()->gameObject();
  menu->purchasedPowerup = Popup(canvas, "Purchased Powerup", "NEW POWERUP!")->transform()->parent()->gameObject();
  Image* coins = Popup(canvas, "Purchased Coin", "COINS!");
  menu->purchasedCoin = coins->transform()->parent()->gameObject();
  menu->coinone = Kit::LoadSprite("Sprites/CoinPile1");
  menu->cointwo = Kit::LoadSprite("Sprites/CoinPile2");
  menu->cointhree = Kit::LoadSprite("Sprites/CoinPile3");
  menu->coinImage = Kit::MakeImage("Coin Picture", coins->transform(), "", kCentre, glm::vec2(0, 40),
                                   glm::vec2(160, 160));
  menu->coinAmount = Kit::MakeText("Coin Amount", coins->transform(), "", 60, kCentre, glm::vec2(0, -80),
                                   glm::vec2(700, 80), TextAlign::MiddleCenter, Rgb(0xffe07a));
}
