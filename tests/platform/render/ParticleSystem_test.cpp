/*
 * Runs particle systems inside a headless engine and checks how many particles live, when emission
 * ends, and where and in what colour they are drawn. Each test sets up a system on an inactive
 * object, activates it with Start, advances frames and then reads the counters or the sprite calls
 * NullGraphics recorded. The fixture remembers the newest system, so Start acts on the one made
 * last.
 */
#include <set>

#include "RenderFixture.h"
#include "platform/render/ParticleSystem.h"

namespace {

class ParticleTest : public RenderFixture {
 protected:
  // Rate and speed start at zero, so the births a test counts come from the rate, bursts or Emit
  // calls it adds itself.
  ParticleSystem* MakeSystem(bool playOnAwake = true) {
    GameObject* o = GameObject::Create("Particles");
    o->SetActive(false);  // configure before Awake, as content does
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->startLifetime = 1.0f;
    p->startSpeed = 0.0f;
    p->rateOverTime = 0.0f;
    system = p;
    return p;
  }
  void Start() { system->gameObject()->SetActive(true); }

  ParticleSystem* system = nullptr;
};

TEST_F(ParticleTest, PoolStaysBoundedUnderAHighRate) {
  ParticleSystem* p = MakeSystem();
  p->maxParticles = 200;
  p->rateOverTime = 1e6f;
  Start();
  for (int i = 0; i < 120; ++i) {
    DrawFrame();
    ASSERT_LE(p->particleCount(), 200);
    // DrawFrame resets the counts first, so this bounds a single frame's sprites, not a running
    // total.
    ASSERT_LE(graphics.counts.sprites, 200);
  }
  EXPECT_EQ(p->particleCount(), 200);
  EXPECT_EQ(p->capacity(), 200);
  // Live ones die and are replaced: the pool never grows past its size.
  p->emissionEnabled = false;
  runner.RunFor(1.1);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_EQ(p->capacity(), 200);
}

TEST_F(ParticleTest, RateBurstsAndEmissionSwitch) {
  ParticleSystem* p = MakeSystem();
  p->rateOverTime = 30.0f;
  // Longer than the 2 s this test runs, so no particle dies and the count equals the births.
  p->startLifetime = 10.0f;
  p->duration = 1.0f;
  p->bursts.push_back({0.0f, 5, 1, 0.0f});
  p->bursts.push_back({0.5f, 2, 3, 0.1f});  // at 0.5, 0.6 and 0.7 s
  Start();
  runner.SetFrameTime(0.05);
  runner.Step(19);  // 0.95 s: 28 from the rate, 5 + 6 from the bursts
  // 0.95 s * 30 = 28.5, of which 28 whole particles are born; 28 + 5 + 3 * 2 = 39.
  EXPECT_EQ(p->particleCount(), 39);
  runner.Step(1);  // the next cycle begins with its burst at 0
  EXPECT_EQ(p->particleCount(), 39 + 2 + 5);
  p->emissionEnabled = false;
  // With emission on, this second would have added 30 + 5 + 6 more.
  runner.Step(20);
  EXPECT_EQ(p->particleCount(), 46) << "a switched-off emission makes neither rate nor bursts";
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FALSE(p->isEmitting());
}

TEST_F(ParticleTest, PlayOnAwakeStopAndNonLoopingEnd) {
  ParticleSystem* idle = MakeSystem(false);
  idle->rateOverTime = 100.0f;
  Start();
  runner.Step(10);
  EXPECT_FALSE(idle->isPlaying());
  EXPECT_EQ(idle->particleCount(), 0);

  idle->Play();
  runner.Step(6);
  EXPECT_TRUE(idle->isPlaying());
  int live = idle->particleCount();
  EXPECT_GT(live, 0);
  idle->Stop();
  EXPECT_FALSE(idle->isPlaying());
  // The twelve steps since Play must stay under the 1 s lifetime, or particles would already be
  // dying here.
  runner.Step(6);
  EXPECT_EQ(idle->particleCount(), live) << "stopping lets live particles finish";
  runner.RunFor(1.0);
  EXPECT_EQ(idle->particleCount(), 0);

  ParticleSystem* once = MakeSystem();
  once->looping = false;
  once->duration = 0.5f;
  once->rateOverTime = 20.0f;
  Start();
  runner.RunFor(0.6);
  EXPECT_TRUE(once->isPlaying()) << "plays on while its particles live";
  EXPECT_FALSE(once->isEmitting());
  // The last births come at about 0.5 s and live 1 s; 0.6 + 1.1 = 1.7 s lies past their end.
  runner.RunFor(1.1);
  EXPECT_FALSE(once->isPlaying());
}

TEST_F(ParticleTest, StartColourFromAGradientVariesAlongIt) {
  ParticleSystem* p = MakeSystem();
  Gradient grey;
  grey.keys = {{0.0f, {0, 0, 0, 1}}, {1.0f, {1, 1, 1, 1}}};
  p->startColor = ParticleColor::Random(grey);
  p->bursts.push_back({0.0f, 50, 1, 0.0f});
  Start();
  DrawFrame();
  ASSERT_EQ(graphics.spriteCalls.size(), 50u);
  std::set<float> reds;
  for (const auto& call : graphics.spriteCalls) {
    EXPECT_FLOAT_EQ(call.color.r, call.color.g);
    EXPECT_FLOAT_EQ(call.color.g, call.color.b);
    reds.insert(call.color.r);
  }
  EXPECT_GT(reds.size(), 40u);

  // Changing the start speed touches only new particles.
  p->SetStartSpeed(3.0f);
  EXPECT_FLOAT_EQ(p->startSpeed.min, 3.0f);
  EXPECT_FLOAT_EQ(p->startSpeed.max, 3.0f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
  ParticleSystem* world = MakeSystem(false);
  world->simulationSpace = ParticleSpace::World;
  Start();
  world->Emit(1);
  world->transform()->SetPosition({3.0f, 0.0f, 0.0f});
  DrawFrame();
  ASSERT_EQ(graphics.spriteCalls.size(), 1u);
  // A particle is 100 px wide, so corner plus 50 is its centre: still the origin, at 960.
  EXPECT_NEAR(graphics.spriteCalls[0].corners[0].x + 50.0f, 960.0f, 1e-3f);

  world->simulationSpace = ParticleSpace::Local;
  // Without this the world-space particle would be drawn as a second sprite.
  world->Clear();
  world->Emit(1);
  DrawFrame();
  ASSERT_EQ(graphics.spriteCalls.size(), 1u);
  // Now it follows the emitter: 960 + 3 * 100 = 1260.
  EXPECT_NEAR(graphics.spriteCalls[0].corners[0].x + 50.0f, 1260.0f, 1e-3f);
}

}  // namespace
