/*
 * Places GameObjects under one another and compares the poses their transforms report with values
 * worked out by hand or rebuilt from local values. The long test builds the same three-level chain
 * for each case, reads the leaf, applies one change and reads again, checking the result against a
 * matrix multiplied up the chain. That first read matters: without it there would be no kept
 * values to go stale.
 */
#include <functional>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

namespace {

class TransformTest : public EngineTest {};

// SetParent's flag decides which pose survives. With true, a stays at world (11, 0, 0): its offset
// from the parent is (1, 0, 0), and undoing the parent's 90 degree turn makes that (0, -1, 0)
// locally. With false, b's (1, 0, 0) is taken as a local position, turns into (0, 1, 0) and lands
// on (10, 1, 0).
TEST_F(TransformTest, ParentingKeepsOrDropsTheWorldPose) {
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 0, 90});
  GameObject* a = GameObject::Create("a");
  a->transform()->SetPosition({11, 0, 0});
  a->transform()->SetParent(parent->transform(), true);
  EXPECT_NEAR(glm::distance(a->transform()->position(), glm::vec3(11, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(a->transform()->localPosition(), glm::vec3(0, -1, 0)), 0.0f, 1e-5f);

  GameObject* b = GameObject::Create("b");
  b->transform()->SetPosition({1, 0, 0});
  b->transform()->SetParent(parent->transform(), false);
  EXPECT_NEAR(glm::distance(b->transform()->position(), glm::vec3(10, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b->transform()->right(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b->transform()->up(), glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(TransformTest, RotationIsNormalisedAndEulerRoundTrips) {
  Transform* t = GameObject::Create("t")->transform();
  // The length here is the square root of 8. Scaled to 1, w and z are both about 0.707, a 90
  // degree turn about z.
  t->SetRotation(glm::quat(2.0f, 0.0f, 0.0f, 2.0f));
  EXPECT_NEAR(glm::length(t->rotation()), 1.0f, 1e-6f);
  EXPECT_NEAR(t->eulerAngles().z, 90.0f, 1e-3f);
  // A zero quaternion has no direction to normalise, so it has to become the identity rather than
  // a division by zero.
  t->SetRotation(glm::quat(0, 0, 0, 0));
  EXPECT_NEAR(t->rotation().w, 1.0f, 1e-6f);
  // 270 and 300 must come back as they are, not as -90 and -60, although both forms describe the
  // same turn.
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 0, 270), glm::vec3(45, 300, 5)}) {
    t->SetEulerAngles(e);
    glm::vec3 back = t->eulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], e[i], 1e-2f) << i;
  }
}

// The world matrix worked out from scratch, up the whole parent chain.
glm::mat4 WorldFromScratch(const Transform* t) {
  glm::mat4 m(1.0f);
  // Each step multiplies the next parent's matrix on the left, so the leaf's own scale, turn and
  // move apply first and the root's last. Using local values keeps the result independent of the
  // kept world values under test.
  for (; t; t = t->parent()) {
    m = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
        glm::scale(glm::mat4(1.0f), t->localScale()) * m;
  }
  return m;
}

// World values are kept between reads: every kind of change to any level of a chain, made
// after the leaf's world values were read, must show in the leaf's next read and move its
// change count.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveOrAtTheLeaf) {
  struct Case {
    const char* name;
    std::function<void(Transform& top, Transform& mid, Transform& leaf, Transform& other)> change;
  };
  const Case cases[] = {
      {"top moved", [](Transform& top, Transform&, Transform&, Transform&) { top.SetPosition({3, -2, 0}); }},
      {"top turned", [](Transform& top, Transform&, Transform&, Transform&) { top.SetEulerAngles({0, 0, 40}); }},
      {"top scaled", [](Transform& top, Transform&, Transform&, Transform&) { top.SetLocalScale({2, 3, 1}); }},
      {"mid moved locally", [](Transform&, Transform& mid, Transform&, Transform&) { mid.SetLocalPosition({0, 5, 0}); }},
      {"mid turned locally",
       [](Transform&, Transform& mid, Transform&, Transform&) { mid.SetLocalRotation(glm::quat(0.9f, 0, 0, 0.4f)); }},
      {"leaf moved in the world", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetPosition({7, 7, 0}); }},
      {"mid given a new parent",
       [](Transform&, Transform& mid, Transform&, Transform& other) { mid.SetParent(&other, false); }},
      {"mid taken out", [](Transform&, Transform& mid, Transform&, Transform&) { mid.SetParent(nullptr, false); }},
      {"top moved twice with a read of top between",
       [](Transform& top, Transform&, Transform&, Transform&) {
         top.SetPosition({1, 1, 0});
         (void)top.position();
         // The read brought top up to date while mid and leaf were still unread, so this move
         // starts from a chain that is only partly fresh.
         top.SetPosition({-4, 2, 0});
       }},
  };
  for (const Case& c : cases) {
    Transform* top = GameObject::Create("top")->transform();
    top->SetPosition({1, 2, 0});
    top->SetEulerAngles({0, 0, 90});
    Transform* mid = GameObject::Create("mid", top)->transform();
    mid->SetLocalPosition({2, 0, 0});
    mid->SetLocalScale({0.5f, 0.5f, 1});
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    // Before the change the leaf is at (-1, 4, 0): mid halves (0, 4, 0) to (0, 2, 0) and shifts it
    // to (2, 2, 0), top turns that to (-2, 2, 0) and moves it by (1, 2, 0).
    leaf->SetLocalPosition({0, 4, 0});
    Transform* other = GameObject::Create("other")->transform();
    other->SetPosition({-10, 0, 0});
    other->SetEulerAngles({0, 0, 180});

    (void)leaf->position();  // fills the kept values of the whole chain
    uint32_t count = leaf->changeCount();
    c.change(*top, *mid, *leaf, *other);
    EXPECT_NE(leaf->changeCount(), count) << c.name;
    glm::mat4 expected = WorldFromScratch(leaf);
    EXPECT_NEAR(glm::distance(leaf->position(), glm::vec3(expected[3])), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::distance(leaf->right(), glm::normalize(glm::vec3(expected[0]))), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::distance(leaf->lossyScale(), mid->lossyScale() * leaf->localScale()), 0.0f, 1e-5f) << c.name;
    EXPECT_NEAR(glm::distance(leaf->TransformPoint({1, 0, 0}), glm::vec3(expected * glm::vec4(1, 0, 0, 1))), 0.0f,
                1e-4f)
        << c.name;
    // Moving a transform outside the chain leaves the leaf's count alone.
    count = leaf->changeCount();
    GameObject::Create("stranger")->transform()->SetPosition({50, 0, 0});
    EXPECT_EQ(leaf->changeCount(), count) << c.name;
  }
}

TEST_F(TransformTest, ActivationFollowsTheHierarchy) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag stayed true throughout, so leaving the inactive parent is enough to make
  // it active again, without a SetActive call.
  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
