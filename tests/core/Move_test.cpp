#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Move.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineTest.h"

namespace {

class MoveTest : public EngineTest {
 protected:
  MoveTest() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    cam->AddComponent<Camera>()->orthographicSize = 5.4f;  // the left edge is at x = −9.6
  }

  // Steps until the object is gone (or `maxFrames` ran); returns the coordinate it had
  // after the last frame it survived.
  float RunUntilGone(GameObject* o, bool vertical, int maxFrames = 600) {
    Ref<GameObject> ref(o);
    float last = 0.0f;
    for (int i = 0; i < maxFrames && ref && !ref->destroying(); ++i) {
      glm::vec3 p = ref->transform()->position();
      last = vertical ? p.y : p.x;
      Step();
    }
    return last;
  }
};

// Without a spawner a Move goes at `multiplier` units a second.
TEST_F(MoveTest, AnObjectIsDeletedOncePastItsLimitMinusTheOffset) {
  struct Case {
    const char* name;
    bool moveDown;
    float deleteAfter;
    float destroyOffset;
    float start;
    float limit;  // deleted once the moved coordinate is below this
  };
  const Case cases[] = {
      {"down, limit 0, default offset", true, 0.0f, -1.0f, 4.0f, 1.0f},
      {"down, limit −3, offset 0.5", true, -3.0f, 0.5f, 0.0f, -3.5f},
      {"left, limit from the screen edge", false, 0.0f, -1.0f, 0.0f, -9.6f + 1.0f},
      {"left, configured limit", false, -2.0f, -1.0f, 0.0f, -1.0f},
  };
  for (const Case& c : cases) {
    GameObject* o = GameObject::Create(c.name);
    o->transform()->SetPosition(c.moveDown ? glm::vec3(0.0f, c.start, 0.0f) : glm::vec3(c.start, 0.0f, 0.0f));
    auto* move = o->AddComponent<Move>();
    move->moveDown = c.moveDown;
    move->deleteAfter = c.deleteAfter;
    move->destroyOffset = c.destroyOffset;
    move->multiplier = 6.0f;  // 0.1 a frame
    Ref<GameObject> ref(o);
    float last = RunUntilGone(o, c.moveDown);
    EXPECT_FALSE(ref && !ref->destroying()) << c.name;
    // The last place it was seen is at the limit or above, and one more step takes it below.
    EXPECT_GE(last, c.limit - 1e-4f) << c.name;
    EXPECT_LT(last - 0.1f, c.limit) << c.name;
  }
}

TEST_F(MoveTest, AnObjectWithATriggerNameIsNeverDeletedByPositionOnlyByThatTag) {
  engine.AddSystem(std::make_unique<PhysicsSystem>(glm::vec2(0.0f)));
  GameObject* o = GameObject::Create("Drifter");
  auto* move = o->AddComponent<Move>();
  move->triggerName = "Bounds";
  move->multiplier = 30.0f;
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = glm::vec2(1.0f);
  box->isTrigger = true;
  Ref<GameObject> ref(o);
  Step(120);  // 60 units to the left, far past the screen's edge
  ASSERT_TRUE(ref);
  EXPECT_LT(ref->transform()->position().x, -50.0f);

  GameObject* other = GameObject::Create("Not the tag");
  other->tag = "Enemy";
  other->transform()->SetPosition(ref->transform()->position() + glm::vec3(-1.0f, 0.0f, 0.0f));
  other->AddComponent<BoxCollider2D>()->size = glm::vec2(2.0f);
  Step(3);
  ASSERT_TRUE(ref);

  GameObject* edge = GameObject::Create("Edge");
  edge->tag = "Bounds";
  edge->transform()->SetPosition(ref->transform()->position() + glm::vec3(-1.0f, 0.0f, 0.0f));
  edge->AddComponent<BoxCollider2D>()->size = glm::vec2(2.0f);
  Step(3);
  EXPECT_FALSE(ref);
}

}  // namespace
