/*
 * Checks how an Animator moves between states and plays clips. The tests build a controller from
 * parameters, states and transitions, give it to an Animator, step frames, and then look at the
 * current state, the time spent in it, or the properties the clip has driven. Parameters are set
 * between frames and take effect in the next one. As a frame lasts 0.1 s, frame counts translate
 * directly into clip times.
 */
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class AnimatorTest : public RenderFixture {
 protected:
  // Set before a test body runs, since the expected values in the tests depend on it: three frames
  // mean 0.3 s.
  AnimatorTest() { runner.SetFrameTime(0.1); }

  Animator* MakeAnimator(std::shared_ptr<AnimatorController> controller) {
    GameObject* o = GameObject::Create("Animated");
    auto* animator = o->AddComponent<Animator>();
    animator->controller = std::move(controller);
    return animator;
  }

  static std::shared_ptr<AnimationClip> Clip(float length, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    return clip;
  }
};

TEST_F(AnimatorTest, TriggerNoTransitionTakesIsClearedSoItCannotFireLater) {
  // The streak display: "Exit" is set every frame while hidden, where nothing takes it.
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger("Enter").Trigger("Exit");
  controller->State("Hidden", Clip(0.5f)).State("Shown", Clip(0.5f));
  controller->OnTrigger("Hidden", "Shown", "Enter").OnTrigger("Shown", "Hidden", "Exit");
  Animator* animator = MakeAnimator(controller);

  for (int i = 0; i < 5; ++i) {
    // Hidden has no transition for Exit, so each of these must be dropped in its own frame. One
    // that was kept would send Shown back to Hidden later.
    animator->SetTrigger("Exit");
    runner.Step();
  }
  EXPECT_TRUE(animator->IsInState("Hidden"));
  animator->SetTrigger("Enter");
  runner.Step();
  EXPECT_TRUE(animator->IsInState("Shown"));
  runner.Step(10);
  EXPECT_TRUE(animator->IsInState("Shown")) << "a stale Exit sent it back";
}

TEST_F(AnimatorTest, AClipLeftAtItsEndLandsItsLastKeyFirst) {
  // A screen flash: shown, hidden at the clip's end, then back to a state with no clip.
  auto flash = Clip(0.15f);
  // The second key lies exactly at the clip's end. With frames of 0.1 s the time goes from 0.1 to
  // 0.2, so no frame lands on 0.15, and the frame that passes it also leaves the state. The key
  // has to be applied before the transition, or the vignette would stay visible.
  flash->Active("Vignette", {{0.0f, true}, {0.15f, false}});
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger("Flash").State("Idle", nullptr).State("Flash", flash);
  controller->OnTrigger("", "Flash", "Flash").AfterClip("Flash", "Idle");
  Animator* animator = MakeAnimator(controller);
  GameObject* vignette = GameObject::Create("Vignette", animator->transform());
  vignette->SetActive(false);
  runner.Step();

  animator->SetTrigger("Flash");
  runner.Step();
  EXPECT_TRUE(vignette->activeSelf());
  runner.Step(3);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FALSE(vignette->activeSelf()) << "the flash stayed on after its clip";
}

TEST_F(AnimatorTest, TriggerSetBeforeTheExitTimeIsNotKeptUntilThen) {
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger("Fire");
  controller->State("Reload", Clip(1.0f)).State("Fire", Clip(0.2f));
  // The last two values make the transition wait for an exit time of 1.0, the end of the
  // one-second Reload clip.
  AnimatorTransition fire{"Reload", "Fire", {{"Fire"}}, true, 1.0f};
  controller->Transition(fire);
  Animator* animator = MakeAnimator(controller);

  runner.Step(2);
  // Set after two frames, well before the exit time. Twelve more frames run past it, and the state
  // must still be Reload, because the early trigger was dropped and not saved. Set again after the
  // exit time, it is taken in the next frame.
  animator->SetTrigger("Fire");
  runner.Step(12);
  EXPECT_TRUE(animator->IsInState("Reload"));
  animator->SetTrigger("Fire");
  runner.Step();
  EXPECT_TRUE(animator->IsInState("Fire"));
}

TEST_F(AnimatorTest, TakenTriggerFiresOnceAndBoolsHold) {
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger("Flash").Bool("Nitro");
  controller->State("Idle", Clip(1.0f, true)).State("Flash", Clip(5.0f)).State("Boost", Clip(1.0f, true));
  controller->OnTrigger("", "Flash", "Flash").OnBool("Idle", "Boost", "Nitro", true).OnBool("Boost", "Idle", "Nitro", false);
  Animator* animator = MakeAnimator(controller);

  runner.Step();
  animator->SetTrigger("Flash");
  // The first of the four frames takes the trigger and starts the state at 0. A trigger that fired
  // again would restart the state and leave a shorter time.
  runner.Step(4);
  EXPECT_TRUE(animator->IsInState("Flash"));
  // Entered once: the state has run for the three frames since.
  EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);

  animator->Play("Idle");
  animator->SetBool("Nitro", true);
  runner.Step();
  EXPECT_TRUE(animator->IsInState("Boost"));
  runner.Step(3);
  // Unlike a trigger, the bool is not used up by the transition it causes, so Boost holds until it
  // is set to false.
  EXPECT_TRUE(animator->GetBool("Nitro"));
  EXPECT_TRUE(animator->IsInState("Boost"));
  animator->SetBool("Nitro", false);
  runner.Step();
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ClipTweensPropertiesStepsFramesAndFiresEventsOnTime) {
  GameObject* root = GameObject::Create("Root");
  auto* body = root->AddComponent<SpriteRenderer>();
  GameObject* child = GameObject::Create("Light", root->transform());
  child->SetActive(false);

  std::vector<std::shared_ptr<Sprite>> frames = {MakeSprite("F0"), MakeSprite("F1"), MakeSprite("F2"), MakeSprite("F3")};
  std::vector<float> eventTimes;
  auto clip = Clip(1.0f);
  // At 0.3 s the position is 0.3 · 2 = 0.6, the scale 1 + 2 · 0.3 / 0.5 = 2.2, and green 1 - 0.3 =
  // 0.7. Four frames a second give 0.3 · 4 = 1.2, which is F1, and at 0.6 s 2.4, which is F2.
  // Light switches at its key and does not blend.
  clip->Position("", {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}})
      .Scale("", {{0.0f, {1, 1, 1}}, {0.5f, {3, 3, 1}}})
      .Rotation("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 90}}})
      .Color("", {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0, 0, 0}}})
      .Active("Light", {{0.0f, false}, {0.42f, true}})
      .Frames("", frames, 4.0f)
      .Event(0.45f, [&](GameObject&) { eventTimes.push_back(Time::time()); });
  auto controller = std::make_shared<AnimatorController>();
  controller->State("Go", clip);
  root->AddComponent<Animator>()->controller = controller;

  runner.Step(3);  // 0.3 s into the clip
  EXPECT_NEAR(root->transform()->localPosition().x, 0.6f, 1e-4f);
  EXPECT_NEAR(root->transform()->localScale().x, 2.2f, 1e-4f);
  EXPECT_NEAR(body->color.g, 0.7f, 1e-4f);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_EQ(body->sprite->name, "F1");
  EXPECT_TRUE(eventTimes.empty());

  runner.Step(3);  // 0.6 s
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(body->sprite->name, "F2");
  ASSERT_EQ(eventTimes.size(), 1u);
  EXPECT_NEAR(eventTimes[0], 0.5f, 1e-4f) << "fired in the frame that passed 0.45 s";
  EXPECT_NEAR(root->transform()->localScale().x, 3.0f, 1e-4f);  // past the last key it holds

  runner.Step(10);  // a clip that does not loop holds its end
  EXPECT_NEAR(root->transform()->localPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(root->transform()->localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(body->sprite->name, "F3");
  EXPECT_EQ(eventTimes.size(), 1u);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerLapAndEnablingStartsOver) {
  int fired = 0;
  auto clip = Clip(0.4f, true);
  clip->Event(0.0f, [&](GameObject&) { ++fired; });
  auto controller = std::make_shared<AnimatorController>();
  controller->Bool("On", true).State("Loop", clip);
  Animator* animator = MakeAnimator(controller);

  runner.Step(10);  // laps start at 0, 0.4 and 0.8 s
  EXPECT_EQ(fired, 3);

  // Moves the bool away from its initial true, so that the check after reactivation can tell a
  // reset from a value that was merely kept.
  animator->SetBool("On", false);
  animator->gameObject()->SetActive(false);
  // No frame runs after this, so the time of 0 and the restored parameter come from enabling
  // itself.
  animator->gameObject()->SetActive(true);
  EXPECT_TRUE(animator->GetBool("On")) << "parameters return to their initial values";
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
}

}  // namespace
