/*
 * Drives an airplane component directly, with no room or server, and checks the sprite it shows
 * and where it flies. The fixture builds a camera and a player whose child object carries both the
 * sprite renderer and the mask. Steering tests turn a world point into screen coordinates through
 * that camera and move the pointer there. They then run a step so the pointer is read, and call
 * Calculate before Move.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "online/MultiplayerPlayer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/settings/Settings.h"
#include "support/EngineTest.h"

namespace {

// An airplane copy with no network about it: steering and skins are plain code.
class MultiplayerPlayerTest : public EngineTest {
 protected:
  MultiplayerPlayerTest() {
    Settings::UseInMemory();
    // The log level outlives the fixture, so the destructor puts it back to Info for the tests
    // that follow.
    Log::SetMinimumLevel(Log::Level::Error);
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    cam = camera->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;
    GameObject* o = GameObject::Create("Player");
    player = o->AddComponent<MultiplayerPlayer>();
    player->mainCam = cam;
    player->movementSpeed = 9.0f;
    player->arenaHalfSize = glm::vec2(20.0f, 10.0f);
    GameObject* visual = GameObject::Create("Visual", o->transform());
    player->spritey = visual->AddComponent<SpriteRenderer>();
    player->spritey->sprite = Sprites::Load("PlayerSprites/Airplane");
    player->spriteMask = visual->AddComponent<SpriteMask>();
    Step();
  }
  ~MultiplayerPlayerTest() override { Log::SetMinimumLevel(Log::Level::Info); }

  glm::vec2 ScreenOf(glm::vec3 world) const {
    glm::vec3 s = cam->WorldToScreenPoint(world);
    return glm::vec2(s.x, s.y);
  }

  Camera* cam = nullptr;
  MultiplayerPlayer* player = nullptr;
};

TEST_F(MultiplayerPlayerTest, OnlyTheHangarsSkinsAreEverShown) {
  ASSERT_TRUE(player->spritey->sprite);
  player->SwitchSkin("Hornet");
  ASSERT_TRUE(player->spritey->sprite);
  EXPECT_EQ(player->spritey->sprite->name, Sprites::Load("PlayerSprites/Hornet")->name);
  // The mask has to follow the renderer: left on the old sprite, it would cut the new skin to the
  // wrong outline.
  EXPECT_EQ(player->spriteMask->sprite, player->spritey->sprite);
  auto shown = player->spritey->sprite;
  // Names another player may send that are not skins: each keeps the sprite shown.
  for (const char* name : {"", "hornet", "HornetThumbnail", "../Sprites/Coin", "Sprites/Coin", "Hornet/../Viking",
                           "Viking\n", "Airplane ", "Coin"}) {
    player->SwitchSkin(name);
    EXPECT_EQ(player->spritey->sprite, shown) << '"' << name << '"';
    EXPECT_EQ(player->spriteMask->sprite, shown) << '"' << name << '"';
  }
  // A valid name still works after the refusals, so the loop above did not pass merely because
  // switching had stopped.
  player->SwitchSkin("Intercepter");
  EXPECT_NE(player->spritey->sprite, shown);
}

TEST_F(MultiplayerPlayerTest, TheAirplaneTurnsToThePointerAndFliesToItNeverPastIt) {
  struct Case {
    glm::vec3 from, pointer;
    glm::vec3 after;  // one physics step later
    // The angle is the pointer's direction plus 90: right is 0 + 90 = 90, up is 90 + 90 = 180,
    // left is 180 + 90 = 270.
    float angle;      // degrees about z
  };
  const float step = 9.0f * Time::fixedDeltaTime();
  const Case cases[] = {
      {{0, 0, 0}, {4, 0, 0}, {step, 0, 0}, 90.0f},
      {{0, 0, 0}, {0, 3, 0}, {0, step, 0}, 180.0f},
      {{0, 0, 0}, {-2, 0, 0}, {-step, 0, 0}, 270.0f},
      // Closer than one step: lands exactly on the point.
      {{1, 1, 0}, {1.05f, 1, 0}, {1.05f, 1, 0}, 90.0f},
  };
  for (const Case& c : cases) {
    // Each case sets its own start, so the expected position never depends on where the previous
    // case ended.
    player->transform()->SetPosition(c.from);
    input().MoveTo(ScreenOf(c.pointer));
    Step();  // the frame reads the pointer
    player->Calculate();
    player->Move();
    glm::vec3 p = player->transform()->position();
    EXPECT_NEAR(p.x, c.after.x, 1e-3f);
    EXPECT_NEAR(p.y, c.after.y, 1e-3f);
    float z = player->transform()->eulerAngles().z;
    // Adding 360 before the remainder lets equal angles compare equal: -90 and 270 both give 270.
    EXPECT_NEAR(std::fmod(player->AngleDeg + 360.0f, 360.0f), c.angle, 0.05f);
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.angle, 0.05f);
  }
}

TEST_F(MultiplayerPlayerTest, ThePointerBeyondTheArenaHoldsTheAirplaneAtItsEdge) {
  player->transform()->SetPosition(glm::vec3(19.95f, 0.0f, 0.0f));
  // The camera moves along with the airplane, which puts the pointer's world point 6.05 units from
  // the view's centre instead of 26.
  cam->transform()->SetPosition(glm::vec3(19.95f, 0.0f, -10.0f));
  input().MoveTo(ScreenOf(glm::vec3(26.0f, 0.0f, 0.0f)));
  Step();
  // The start is 0.05 short of the edge at 20, and the repeated steps show that the airplane stays
  // there while the pointer keeps pulling outwards.
  for (int i = 0; i < 5; ++i) {
    player->Calculate();
    player->Move();
  }
  EXPECT_FLOAT_EQ(player->transform()->position().x, 20.0f);
  EXPECT_NEAR(player->targetPos.x, 26.0f, 1e-3f);  // the crosshair still shows where it points
}

}  // namespace
