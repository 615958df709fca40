// The one muzzle flash shows the look of the gun the airplane holds when the flash is made.
#include "effects/GunFlashLook.h"

#include <string>

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"
#include "support/RunTest.h"

namespace {

// A flash with a hidden look per gun, as the game's template has it.
const Template* RegisterFlash(Engine& engine) {
  return engine.RegisterTemplate(Template{"Flash", [](GameObject& root) {
    auto* chooser = root.AddComponent<GunFlashLook>();
    for (const char* gun : {"Pistol", "Minigun", "Cannon"}) {
      GameObject* look = GameObject::Create(std::string(gun) + " Flash", root.transform());
      look->SetActive(false);
      chooser->looks.push_back({gun, look});
    }
  }});
}

// The names of the looks that show.
std::string Shown(GameObject* flash) {
  std::string shown;
  for (Transform* child : flash->transform()->children()) {
    if (child->gameObject()->activeSelf()) shown += (shown.empty() ? "" : ", ") + child->gameObject()->name;
  }
  return shown;
}

class GunFlashLookTest : public RunTest {};

TEST_F(GunFlashLookTest, EachFlashShowsTheLookOfTheGunHeldWhenItIsMade) {
  const Template* flash = RegisterFlash(engine);
  BuildRun();
  Gun rocket = plane->pistol;
  rocket.name = "Rocket";
  struct Case {
    Gun* held;
    const char* shown;
  };
  // The guns in an order that changes mid-run, and one with no look of its own.
  const Case cases[] = {
      {&plane->cannon, "Cannon Flash"},
      {&plane->miniGun, "Minigun Flash"},
      {&plane->pistol, "Pistol Flash"},
      {&rocket, "Pistol Flash"},  // the first look
      {&plane->miniGun, "Minigun Flash"},
  };
  for (const Case& c : cases) {
    plane->currentGun = c.held;
    EXPECT_EQ(Shown(Instantiate(flash)), c.shown) << c.held->name;
  }
}

class GunFlashLookAloneTest : public EngineTest {};

TEST_F(GunFlashLookAloneTest, WithoutAnAirplaneTheFirstLookShows) {
  const Template* flash = RegisterFlash(engine);
  ASSERT_FALSE(Airplane::instance);
  EXPECT_EQ(Shown(Instantiate(flash)), "Pistol Flash");
}

}  // namespace
