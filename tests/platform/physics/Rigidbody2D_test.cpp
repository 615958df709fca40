/*
 * Checks how bodies move and what their colliders touch on the way. Each test builds a
 * PhysicsWorld, sets up bodies and pushes, steps a number of frames, and then compares positions,
 * velocities, overlap queries or the log of trigger moments with values worked out by hand. A step
 * lasts 0.02 s, so 50 steps make one second. The later tests use a bullet that crosses 1.8 units a
 * step, far more than the walls are thick, so looking at the end positions of steps alone would
 * miss the contact.
 */
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics2D.h"
#include "PhysicsWorld.h"

using Log = std::vector<std::string>;

// Pushes its body with a constant force in every physics step.
class Thruster : public Component {
 public:
  glm::vec2 force{0.0f};
  // Expects a Rigidbody2D on the same object, as the result is used without a null check. The
  // force is added anew in every step: the cases below expect 2 units of force on mass 1 to give a
  // velocity of 2 after one second.
  void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce(force); }
};

struct MotionCase {
  const char* name;
  RigidbodyType2D type;
  float mass;
  glm::vec2 gravity;
  float gravityScale;
  glm::vec2 impulse;
  glm::vec2 velocity;  // set at the start
  glm::vec2 force;     // every step
  // After one second (50 steps of 0.02 s):
  glm::vec2 position;
  glm::vec2 finalVelocity;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class BodyMotion : public testing::TestWithParam<MotionCase> {};

TEST_P(BodyMotion, MovesAsItsMassAndPushesSay) {
  const MotionCase& c = GetParam();
  PhysicsWorld w(c.gravity);
  GameObject* o = w.Object("Body", {0.0f, 0.0f});
  auto* rb = o->AddComponent<Rigidbody2D>();
  w.Circle(o, 0.25f, true);
  rb->SetBodyType(c.type);
  rb->SetMass(c.mass);
  rb->SetGravityScale(c.gravityScale);
  rb->SetVelocity(c.velocity);
  // Applied once, so the velocity changes by impulse divided by mass: an impulse of 1 on mass 2
  // gives 0.5 units per second.
  rb->AddForce(c.impulse, ForceMode2D::Impulse);
  o->AddComponent<Thruster>()->force = c.force;

  w.Step(50);
  glm::vec3 at = o->transform()->position();
  EXPECT_NEAR(at.x, c.position.x, 1e-3f);
  EXPECT_NEAR(at.y, c.position.y, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, c.finalVelocity.x, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, c.finalVelocity.y, 1e-4f);
}

constexpr glm::vec2 kNone{0.0f};
constexpr glm::vec2 kEarth{0.0f, -9.81f};
// Box2D integrates velocity before position, so a constant acceleration a over n steps of
// h covers a·h²·n(n+1)/2: 0.51·a in one second.
constexpr float kAccelerated = 0.02f * 0.02f * 50 * 51 / 2;

// A steady force of 2 on mass 1 ends at 2 · 0.51 = 1.02, not at the 1.0 of the exact formula,
// because of the step-wise integration. The Gravity case has mass 3 to show that mass does not
// change the fall. The kinematic case gets gravity, an impulse and a force together and must still
// move at its own -2 units per second.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyMotion,
    testing::Values(
        MotionCase{"UnitImpulseOnUnitMass", RigidbodyType2D::Dynamic, 1, kNone, 1, {1, 0}, kNone, kNone, {1, 0}, {1, 0}},
        MotionCase{"ImpulseOnDoubleMass", RigidbodyType2D::Dynamic, 2, kNone, 1, {0, 1}, kNone, kNone, {0, 0.5f}, {0, 0.5f}},
        MotionCase{"SteadyForce", RigidbodyType2D::Dynamic, 1, kNone, 1, kNone, kNone, {2, 0}, {2 * kAccelerated, 0}, {2, 0}},
        MotionCase{"Gravity", RigidbodyType2D::Dynamic, 3, kEarth, 1, kNone, kNone, kNone, {0, -9.81f * kAccelerated}, kEarth},
        MotionCase{"NoGravityScale", RigidbodyType2D::Dynamic, 1, kEarth, 0, kNone, {0, 0.5f}, kNone, {0, 0.5f}, {0, 0.5f}},
        MotionCase{"KinematicKeepsItsVelocity", RigidbodyType2D::Kinematic, 1, kEarth, 1, {5, 5}, {-2, 0}, {3, 3},
                   {-2, 0}, {-2, 0}}),
    [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

TEST(Bodies, TransformSetByOtherCodeCarriesTheBodyAndKeepsItsVelocity) {
  PhysicsWorld w;
  GameObject* o = w.Object("Body", {0.0f, 0.0f});
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetVelocity({1.0f, 0.0f});
  w.Step(10);
  EXPECT_NEAR(o->transform()->position().x, 0.2f, 1e-4f);

  // Overwrites the x = 0.2 that the body had reached. With the velocity of 1 untouched, one more
  // second must end at x = 11; a body that ignored the transform would end at 1.2.
  o->transform()->SetPosition({10.0f, 3.0f, 7.0f});
  w.Step(50);
  glm::vec3 at = o->transform()->position();
  EXPECT_NEAR(at.x, 11.0f, 1e-3f);
  EXPECT_NEAR(at.y, 3.0f, 1e-4f);
  EXPECT_EQ(at.z, 7.0f) << "the depth is the transform's own";
}

TEST(Bodies, NonFiniteValuesStayOutOfTheWorld) {
  PhysicsWorld w;
  GameObject* lost = w.Object("Lost", {0.0f, 0.0f});
  w.Box(lost, {1.0f, 1.0f}, true);
  w.Record(lost);
  GameObject* body = w.Object("Body", {3.0f, 0.0f});
  auto* rb = body->AddComponent<Rigidbody2D>();
  w.Circle(body, 0.2f, false);
  w.Record(body);
  rb->SetVelocity({-5.0f, 0.0f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The finite velocity set just before must survive both bad calls. The exact comparison below
  // shows it, since a NaN in either component compares unequal to everything.
  rb->SetVelocity({nan, 0.0f});
  rb->AddForce({0.0f, nan}, ForceMode2D::Impulse);
  // Lost's collider must stay at its last finite place, spanning x from -0.5 to 0.5. The body,
  // with radius 0.2, then enters near x = 0.7 and leaves near x = -0.7.
  lost->transform()->SetPosition({nan, 0.0f, 0.0f});

  w.Step(60);  // the body crosses where Lost last was, from x = 3 to x = -3
  EXPECT_EQ(rb->velocity(), glm::vec2(-5.0f, 0.0f));
  EXPECT_EQ(w.TakeLog(), (Log{"Lost enter Body", "Body enter Lost", "Lost exit Body", "Body exit Lost"}));
}

TEST(Bodies, ColliderAddedBeforeItsBodyRidesOnIt) {
  PhysicsWorld w;
  GameObject* o = w.Object("Body", {0.0f, 0.0f});
  auto* box = w.Box(o, {0.5f, 0.5f}, true);
  // The box exists before the body does, so adding the body has to take it over. Otherwise the box
  // would stay at the origin while the body moves 5 units in the second.
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetVelocity({5.0f, 0.0f});
  EXPECT_EQ(box->attachedRigidbody(), rb);
  w.Step(50);
  EXPECT_EQ(Physics2D::OverlapCircle({5.0f, 0.0f}, 0.1f), box);
  EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 0.1f), nullptr) << "no body of its own stayed behind";

  rb->SetEnabled(false);  // the collider now follows its transform
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  o->transform()->SetPosition({-3.0f, 0.0f, 0.0f});
  w.Step();
  EXPECT_EQ(Physics2D::OverlapCircle({-3.0f, 0.0f}, 0.1f), box);
}

struct BulletCase {
  const char* name;
  // The two flags vary together: one case leaves continuous mode off and adds the body first, the
  // other turns it on and adds the collider first.
  bool continuous;
  bool colliderFirst;
};

void PrintTo(const BulletCase& c, std::ostream* os) { *os << c.name; }

class FastBullet : public testing::TestWithParam<BulletCase> {};

// At 90 units per second the bullet moves 1.8 units a step: from x = -1.2 to x = 0.6 it
// skips over the wall, and no step starts with the two overlapping.
TEST_P(FastBullet, DoesNotPassThroughAThinTriggerUnseen) {
  PhysicsWorld w;
  GameObject* wall = w.Object("Wall", {0.0f, 0.0f});
  w.Box(wall, {0.05f, 2.0f}, true);
  w.Record(wall);
  GameObject* bullet = w.Object("Bullet", {-3.0f, 0.0f});
  Rigidbody2D* rb = nullptr;
  if (!GetParam().colliderFirst) rb = bullet->AddComponent<Rigidbody2D>();
  w.Circle(bullet, 0.05f, true);
  if (GetParam().colliderFirst) rb = bullet->AddComponent<Rigidbody2D>();
  w.Record(bullet);
  rb->SetGravityScale(0.0f);
  rb->SetContinuous(GetParam().continuous);
  // Both colliders are triggers, so nothing slows the bullet: it stands at -1.2, 0.6, 2.4, 4.2 and
  // 6.0 after the five steps. The log must still hold one enter and one exit for each side.
  rb->AddForce({90.0f, 0.0f}, ForceMode2D::Impulse);

  w.Step(5);
  EXPECT_GT(bullet->transform()->position().x, 3.0f);
  EXPECT_EQ(w.TakeLog(), (Log{"Wall enter Bullet", "Bullet enter Wall", "Wall exit Bullet", "Bullet exit Wall"}));
}

INSTANTIATE_TEST_SUITE_P(Bodies, FastBullet,
                         testing::Values(BulletCase{"SweptForItsSpeed", false, false},
                                         BulletCase{"ContinuousMode", true, true}),
                         [](const testing::TestParamInfo<BulletCase>& info) { return std::string(info.param.name); });

// Box2D's time of impact keeps a fast solid body from passing through a thin solid one
// when either is continuous or kinematic; the system turns it on only when such a pair can
// exist, so each kind of pair that needs it is shot through a wall here.
TEST(Bodies, FastSolidBodiesDoNotTunnelThroughThinSolidOnes) {
  struct Case {
    const char* name;
    bool bulletContinuous;
    RigidbodyType2D wallType;
  };
  for (Case c : {Case{"ContinuousIntoDynamic", true, RigidbodyType2D::Dynamic},
                 Case{"PlainIntoKinematic", false, RigidbodyType2D::Kinematic}}) {
    PhysicsWorld w;
    GameObject* wall = w.Object("Wall", {0.0f, 0.0f});
    auto* wallBody = wall->AddComponent<Rigidbody2D>();
    wallBody->SetBodyType(c.wallType);
    wallBody->SetGravityScale(0.0f);
    // Heavy compared with the bullet, so that a hit hardly shifts the wall and a bullet left at x
    // below 0 has really been stopped. Unhindered it would reach x = 6.
    wallBody->SetMass(100.0f);
    w.Box(wall, {0.05f, 2.0f}, false);
    GameObject* bullet = w.Object("Bullet", {-3.0f, 0.0f});
    auto* rb = bullet->AddComponent<Rigidbody2D>();
    w.Circle(bullet, 0.05f, false);
    rb->SetGravityScale(0.0f);
    rb->SetContinuous(c.bulletContinuous);
    rb->SetVelocity({90.0f, 0.0f});
    w.Step(5);
    EXPECT_LT(bullet->transform()->position().x, 0.0f) << c.name;
  }
}

TEST(Bodies, BulletStoppingInsideATriggerStaysInContact) {
  PhysicsWorld w;
  GameObject* wall = w.Object("Wall", {0.0f, 0.0f});
  w.Box(wall, {0.5f, 2.0f}, true);
  w.Record(wall);
  GameObject* bullet = w.Object("Bullet", {-3.0f, 0.0f});
  auto* rb = bullet->AddComponent<Rigidbody2D>();
  w.Circle(bullet, 0.05f, false);
  rb->SetVelocity({90.0f, 0.0f});
  w.Step(2);  // -3 → -1.2 → 0.6: swept into the wall's path
  // At x = 0.6 the bullet is already clear of the wall, which ends at 0.25. Stopping it and
  // putting it back inside before the next step turns the swept contact into a lasting overlap,
  // which must neither end nor be entered a second time.
  rb->SetVelocity({0.0f, 0.0f});
  bullet->transform()->SetPosition({0.1f, 0.0f, 0.0f});
  w.Step(5);
  EXPECT_EQ(w.TakeLog(), (Log{"Wall enter Bullet"}));
}
