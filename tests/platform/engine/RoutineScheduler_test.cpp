#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/FaultRecorder.h"
#include "platform/log/CodeFault.h"
#include "support/EngineTest.h"

namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  int steps = 0;
  bool finished = false;

  Routine EverySecond() { return Every(1.0); }
  Routine Every(double seconds) {
    while (true) {
      co_await Wait(seconds);
      ++ticks;
    }
  }
  Routine EveryFrame() {
    while (true) {
      ++steps;
      co_await NextFrame();
    }
  }
  Routine Nested() {
    co_await Inner();
    finished = true;
  }
  Routine Inner() {
    co_await Wait(0.5);
    ++ticks;
  }
};

class RoutineTest : public EngineTest {
 protected:
  Ticker* MakeTicker(const char* name = "t") { return GameObject::Create(name)->AddComponent<Ticker>(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenFollowsTheClock) {
  Ticker* t = MakeTicker();
  t->StartRoutine(t->EveryFrame());
  EXPECT_EQ(t->steps, 1);  // ran in the call
  t->StartRoutine(t->EverySecond());
  Step(59);
  EXPECT_EQ(t->ticks, 0);
  Step(1);
  EXPECT_EQ(t->ticks, 1);
  Step(600);
  EXPECT_EQ(t->steps, 661);
}

// 0.11 s is 6.6 frames of 1/60 s, so a wait that does not end on a frame boundary must carry
// its remainder into the next one: tick k lands on the first frame at or after k × 0.11 s, and
// 660 frames (11 s) hold exactly 100 ticks. Waits measured from the frame they resume in would
// each round up to 7 frames and give 94.
TEST_F(RoutineTest, RepeatedWaitsKeepTheirRemainderAndNeverDrift) {
  Ticker* t = MakeTicker();
  t->StartRoutine(t->Every(0.11));
  std::vector<int> tickFrames;
  for (int frame = 1; frame <= 660; ++frame) {
    int before = t->ticks;
    Step();
    if (t->ticks > before) tickFrames.push_back(frame);
  }
  ASSERT_EQ(t->ticks, 100);
  // The first frame at or after k × 0.11 s = 33k / 5 frames, in whole numbers.
  for (int k = 1; k <= 100; ++k) EXPECT_EQ(tickFrames[static_cast<size_t>(k - 1)], (33 * k + 4) / 5) << "tick " << k;
}

TEST_F(RoutineTest, TimeScaleZeroHoldsWaitsButNotFrames) {
  Ticker* t = MakeTicker();
  t->StartRoutine(t->EverySecond());
  t->StartRoutine(t->EveryFrame());
  Time::SetTimeScale(0.0f);
  Step(300);
  EXPECT_EQ(t->ticks, 0);
  EXPECT_EQ(t->steps, 301);
  Time::SetTimeScale(1.0f);
  Step(60);
  EXPECT_EQ(t->ticks, 1);
}

TEST_F(RoutineTest, ZeroWaitResumesNextFrameEvenWhenPaused) {
  struct Z : Component {
    int n = 0;
    Routine Go() {
      co_await Wait(0.0);
      ++n;
      co_await Wait(-1.0);
      ++n;
    }
  };
  auto* z = GameObject::Create("z")->AddComponent<Z>();
  Time::SetTimeScale(0.0f);
  z->StartRoutine(z->Go());
  EXPECT_EQ(z->n, 0);
  Step();
  EXPECT_EQ(z->n, 1);
  Step();
  EXPECT_EQ(z->n, 2);
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
  Ticker* t = MakeTicker();
  bool gate = false;
  struct G : Component {
    bool passed = false;
    Routine Go(bool* g) {
      co_await WaitUntil([g] { return *g; });
      passed = true;
    }
  };
  auto* g = GameObject::Create("g")->AddComponent<G>();
  g->StartRoutine(g->Go(&gate));
  t->StartRoutine(t->Nested());
  Step(10);
  EXPECT_FALSE(g->passed);
  gate = true;
  Step();
  EXPECT_TRUE(g->passed);
  Step(20);
  EXPECT_EQ(t->ticks, 1);
  EXPECT_TRUE(t->finished);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppedByDeactivationStopAllAndDestructionButNotByDisabling) {
  Ticker* t = MakeTicker();
  t->StartRoutine(t->EveryFrame());
  t->SetEnabled(false);
  Step(2);
  EXPECT_EQ(t->steps, 3);  // disabling the component alone keeps its routines

  t->gameObject()->SetActive(false);
  Step(2);
  EXPECT_EQ(t->steps, 3);
  t->gameObject()->SetActive(true);
  Step(2);
  EXPECT_EQ(t->steps, 3);  // not resumed by reactivation

  t->StartRoutine(t->EveryFrame());
  t->StopAllRoutines();
  Step(2);
  EXPECT_EQ(t->steps, 4);

  t->StartRoutine(t->EveryFrame());
  Destroy(t->gameObject());
  Step(2);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingAnAncestorStopsAndNothingStartsOnAnInactiveObject) {
  GameObject* parent = GameObject::Create("parent");
  Ticker* t = GameObject::Create("child", parent->transform())->AddComponent<Ticker>();
  t->StartRoutine(t->EveryFrame());
  parent->SetActive(false);
  t->StartRoutine(t->EveryFrame());
  Step(3);
  EXPECT_EQ(t->steps, 1);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineOwnedByAnotherComponentSurvivesItsFunctionsComponent) {
  Ticker* owner = MakeTicker("owner");
  Ticker* source = MakeTicker("source");
  owner->StartRoutine(source->EveryFrame());  // source's function, owner's routine
  source->StopAllRoutines();
  Step(2);
  EXPECT_EQ(source->steps, 3);
  owner->StopAllRoutines();
  Step(2);
  EXPECT_EQ(source->steps, 3);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
  struct Self : Component {
    int after = 0;
    Routine Go() {
      co_await NextFrame();
      Destroy(gameObject());
      ++after;  // the step in progress finishes
      co_await NextFrame();
      ++after;
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Self>();
  Ref<Self> ref = s;
  s->StartRoutine(s->Go());
  Step(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

// Routines that throw, each a different way in; `after` is set only if the code after the
// throw ran, which it must never do.
class Thrower : public Component {
 public:
  bool after = false;
  int beats = 0;

  Routine AtOnce() {
    throw std::runtime_error("boom at once");
    co_return;
  }
  Routine AfterAWait() {
    co_await Wait(0.5);
    throw std::runtime_error("boom after a wait");
  }
  Routine Inner() {
    co_await NextFrame();
    throw std::runtime_error("boom inside");
  }
  Routine Outer() {
    co_await Inner();
    after = true;
  }
  Routine BadCondition() {
    co_await WaitUntil([]() -> bool { throw std::logic_error("boom in the condition"); });
    after = true;
  }
  Routine Heartbeat() {
    while (true) {
      ++beats;
      co_await NextFrame();
    }
  }
};

#ifndef NDEBUG
// Without the handler the tests install, a debug build stops at the fault.
TEST(CodeFaultDeathTest, ADebugBuildStopsAtTheFault) {
  EXPECT_DEATH(
      {
        CodeFault::SetHandler({});
        CodeFault::Report("a fault in the code");
      },
      "a fault in the code");
}
#endif

TEST_F(RoutineTest, ARoutineThatThrowsIsReportedWithItsOwnerAndStopsWhileTheRestRunsOn) {
  struct Case {
    const char* name;
    Routine (Thrower::*routine)();
    const char* what;
  };
  const Case cases[] = {
      {"at once", &Thrower::AtOnce, "boom at once"},
      {"after a wait", &Thrower::AfterAWait, "boom after a wait"},
      {"in an awaited routine", &Thrower::Outer, "boom inside"},
      {"in a wait condition", &Thrower::BadCondition, "boom in the condition"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Thrower* t = GameObject::Create("plane")->AddComponent<Thrower>();
    t->StartRoutine(t->Heartbeat());
    FaultRecorder recorder;
    t->StartRoutine((t->*c.routine)());
    Step(60);  // nothing escapes the frames

    ASSERT_EQ(recorder.faults.size(), 1u);
    const std::string& fault = recorder.faults[0];
    EXPECT_NE(fault.find("Thrower on 'plane'"), std::string::npos) << fault;
    EXPECT_NE(fault.find(c.what), std::string::npos) << fault;
    EXPECT_EQ(recorder.errors, recorder.faults);  // logged at error level as well
    EXPECT_FALSE(t->after);
    EXPECT_EQ(t->beats, 61);
    EXPECT_EQ(engine.routines().RunningCount(), 1u);  // the heartbeat only
    Destroy(t->gameObject());
    Step();
  }
}

}  // namespace
