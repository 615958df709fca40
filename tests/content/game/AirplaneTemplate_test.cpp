/*
 * Changes two values in the loaded data, registers the templates, builds one airplane from both
 * and steps the engine. It then checks that the changed and the loaded values reached the plane
 * and that no Game came into being. The changes must come before Register and BuildAirplane, since
 * both read the data.
 */
#include <gtest/gtest.h>

#include "content/data/GameData.h"
#include "content/game/AirplaneTemplate.h"
#include "content/game/GameTemplates.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "support/EngineTest.h"

namespace {

// The airplane alone, in a scene with no run around it, as another scene would fly it.
class AirplaneTemplateTest : public EngineTest {
 protected:
  AirplaneTemplateTest() {
    Settings::UseInMemory();
    Log::SetMinimumLevel(Log::Level::Error);  // missing art in a bare build only warns
    engine.AddSystem(std::make_unique<PhysicsSystem>());
  }
  // The minimum log level is static and outlives the fixture, so it is put back for later tests.
  ~AirplaneTemplateTest() override { Log::SetMinimumLevel(Log::Level::Info); }
};

TEST_F(AirplaneTemplateTest, IsBuiltWholeFromItsDataWithoutARun) {
  GameData data = GameData::Load();
  data.airplane.collider = glm::vec2(0.5f, 1.25f);
  data.guns[1].shootRate = 0.5f;
  GameTemplates templates = GameTemplates::Register(engine, data);
  Airplane* plane = BuildAirplane(data.airplane, data.guns, templates, "Hornet");
  Step(30);

  EXPECT_FALSE(Game::instance);
  EXPECT_EQ(Airplane::instance.get(), plane);
  EXPECT_EQ(plane->GetComponent<BoxCollider2D>()->size, glm::vec2(0.5f, 1.25f));
  // One index reads this array, data.guns and templates.bullets, so all three must keep the same
  // order. Index 1 is the miniGun, whose rate was changed above.
  const Gun* guns[] = {&plane->pistol, &plane->miniGun, &plane->cannon};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(guns[i]->name, data.guns[i].name);
    EXPECT_EQ(guns[i]->bullet, templates.bullets[i]) << guns[i]->name;
  }
  EXPECT_FLOAT_EQ(plane->miniGun.shootRate, 0.5f);
  EXPECT_EQ(plane->muscleFlash, templates.muzzleFlash);
}

}  // namespace
