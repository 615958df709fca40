// Timed self-removal: each activation starts the count anew, switching off stops it, and
// without doItYa nothing happens until Startdo.
#include "effects/destroyAfter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

// Takes a timer component through a switch-off, a restart, a zero delay and a manual start,
// counting time in frames of a sixtieth of a second. Build loads a new scene with one timed object
// and leaves the stepping to the test. The object is held by a Ref, which turns false on removal,
// so hiding and destroying can be told apart.
class destroyAfterTest : public EngineTest {
 protected:
  destroyAfter* Build(float after, bool destroy, bool doItYa) {
    std::string scene = "Scene " + std::to_string(++scenes);
    engine.RegisterScene(scene, [=, this] {
      object = GameObject::Create("Timed");
      timer = object->AddComponent<destroyAfter>();
      timer->after = after;
      timer->destroy = destroy;
      timer->doItYa = doItYa;
    });
    engine.LoadSceneNow(scene);
    return timer;
  }

  Ref<GameObject> object;
  destroyAfter* timer = nullptr;
  int scenes = 0;
};

TEST_F(destroyAfterTest, EachActivationRestartsTheCountAndTheEndHidesOrRemoves) {
  Build(1.0f, false, true);
  Step(40);  // 0.67 s
  object->SetActive(false);
  Step(40);
  object->SetActive(true);  // a fresh second from here
  // That makes 90 active frames in all, so a count carried over from before would have ended by
  // now.
  Step(50);
  EXPECT_TRUE(object->activeSelf()) << "the count restarted at the activation";
  Step(12);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_TRUE(object);

  Build(0.0f, true, true);
  Step(2);
  EXPECT_FALSE(object) << "with 0 s the object goes at the next frame";
}

TEST_F(destroyAfterTest, WithoutDoItYaItWaitsForStartdo) {
  Build(0.5f, true, false);
  Step(60);
  EXPECT_TRUE(object);
  timer->Startdo();
  // Half a second is 30 frames, so 32 pass the end.
  Step(32);
  EXPECT_FALSE(object);
}

}  // namespace
