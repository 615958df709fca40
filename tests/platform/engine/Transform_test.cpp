#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

namespace {

class TransformTest : public EngineTest {};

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
  t->SetRotation(glm::quat(2.0f, 0.0f, 0.0f, 2.0f));
  EXPECT_NEAR(glm::length(t->rotation()), 1.0f, 1e-6f);
  EXPECT_NEAR(t->eulerAngles().z, 90.0f, 1e-3f);
  t->SetRotation(glm::quat(0, 0, 0, 0));
  EXPECT_NEAR(t->rotation().w, 1.0f, 1e-6f);
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 0, 270), glm::vec3(45, 300, 5)}) {
    t->SetEulerAngles(e);
    glm::vec3 back = t->eulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], e[i], 1e-2f) << i;
  }
}

TEST_F(TransformTest, ActivationFollowsTheHierarchy) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
