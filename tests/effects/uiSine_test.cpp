// The wobble of pickups and menu entries: it follows the clock while switched on, and at rest
// stands upright at its start size.
#include <cmath>

#include <gtest/gtest.h>

#include "effects/uiSine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

namespace {

// Compares a rocking and pulsing component with the curves expected from the engine clock: a
// cosine around the start angle and a sine around the start size, both shifted by the component's
// own random phase. Add sets size and angle before it attaches the component, as these are the
// centres of the two curves. It leaves the start switch to each test.
class uiSineTest : public EngineTest {
 protected:
  uiSine* Add(float startScale, float startZ = 30.0f) {
    GameObject* o = GameObject::Create("Entry");
    o->transform()->SetLocalScale(glm::vec3(startScale, startScale, 1.0f));
    o->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, startZ));
    auto* w = o->AddComponent<uiSine>();
    w->rotationItensity = 10.0f;
    w->rotationFrequency = 3.0f;
    w->scaleIntensity = 0.2f;
    w->scaleFrequency = 5.0f;
    return w;
  }
  static float Z(const uiSine* w) {
    float z = w->transform()->localEulerAngles().z;
    // An angle just below upright, such as 359.9, becomes -0.1 and still passes as near 0.
    return z > 180.0f ? z - 360.0f : z;
  }
  static float Sx(const uiSine* w) { return w->transform()->localScale().x; }
};

TEST_F(uiSineTest, RestsUprightAtItsStartSizeAndWobblesOnTheClockOnceStarted) {
  uiSine* w = Add(2.0f);
  w->start = false;
  Step(10);
  EXPECT_NEAR(Z(w), 0.0f, 1e-3f) << "at rest the angle is 0, not the start angle";
  EXPECT_FLOAT_EQ(Sx(w), 2.0f);
  EXPECT_EQ(w->transform()->localScale().z, 1.0f);

  // Switched on later, it is where the clock puts it, not at the top of its curve.
  w->start = true;
  for (int i = 0; i < 20; ++i) {
    Step();
    // Read after the step, so that it is the time the frame just run has used.
    const float t = Time::time();
    // The start angle of 30 returns as the centre although the object rested at 0, so the angle
    // runs from 20 to 40.
    EXPECT_NEAR(Z(w), 30.0f + std::cos(w->random + t * 3.0f) * 10.0f, 1e-2f);
    const float s = 2.0f + std::sin(w->random + t * 5.0f) * 0.2f;
    EXPECT_NEAR(Sx(w), s, 1e-4f);
    EXPECT_NEAR(w->transform()->localScale().y, s, 1e-4f);
  }
}

TEST_F(uiSineTest, AnObjectBornAtSizeZeroAndAZeroScaleIntensityLeaveWhatTheyShould) {
  uiSine* hidden = Add(0.0f);
  hidden->start = true;
  uiSine* steady = Add(1.5f);
  steady->scaleIntensity = 0.0f;
  steady->start = true;
  // Set unevenly after the component is attached, so that any write to the scale would show.
  steady->transform()->SetLocalScale(glm::vec3(1.5f, 0.7f, 3.0f));
  Step(30);
  EXPECT_NEAR(Z(hidden), 30.0f, 1e-3f) << "a size-0 object never moves";
  EXPECT_EQ(hidden->transform()->localScale(), glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(steady->transform()->localScale(), glm::vec3(1.5f, 0.7f, 3.0f)) << "no scale intensity, no scale change";
  EXPECT_NE(Z(steady), 30.0f) << "but it still rocks";
}

TEST_F(uiSineTest, EachEntryDrawsAWholePhaseOfItsOwn) {
  uiSine* a = Add(1.0f);
  uiSine* b = Add(1.0f);
  EXPECT_NE(a->random, b->random);
  // The phase is one of 10,000 whole numbers, from -5000 up to 4999.
  EXPECT_GE(a->random, -5000.0f);
  EXPECT_LT(a->random, 5000.0f);
  EXPECT_EQ(a->random, std::round(a->random));
}

}  // namespace
