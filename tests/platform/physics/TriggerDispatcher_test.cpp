/*
 * Checks which trigger moments are told, to whom and in what order. The tests move, switch, create
 * or destroy objects, step the world, and compare the recorders' log with the expected lines.
 * Within a pair the collider that joined the world earlier has its object told first, and the
 * components of one object hear in the order they were added. Several tests change the world from
 * inside a moment or throw from it, to show that contacts still begin and end correctly
 * afterwards. One test drives a crowd of circles and compares the log with overlaps computed from
 * distances.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "PhysicsWorld.h"
#include "platform/log/CodeFault.h"

using Log = std::vector<std::string>;

// Two colliders that follow their transforms (no Rigidbody2D): A, a trigger with two
// recorders around it, and B, a solid box, placed so that they overlap. A joined the world
// first, so its components are told first.
struct TouchingPair : PhysicsWorld {
  GameObject* a = Object("A", {0.0f, 0.0f});
  GameObject* b = Object("B", {5.0f, 0.0f});
  BoxCollider2D* boxA;
  BoxCollider2D* boxB;

  TouchingPair() {
    Record(a, "1");
    boxA = Box(a, {1.0f, 1.0f}, true);
    Record(a, "2");
    boxB = Box(b, {1.0f, 1.0f}, false);
    Record(b);
    // The first step runs with the two 5 units apart, so both are in the world before they touch.
    // Moved to 0.6, B's left face lies at 0.1 and A's right face at 0.5, and the second step
    // begins the contact.
    Step();
    b->transform()->SetPosition({0.6f, 0.0f, 0.0f});
    Step();
  }
};

TEST(Triggers, OverlappingFollowersEnterOnceAndTellEveryComponentOfBothInOrder) {
  TouchingPair s;
  EXPECT_EQ(s.TakeLog(), (Log{"A1 enter B", "A2 enter B", "B enter A"}));
  s.Step(5);
  EXPECT_TRUE(s.TakeLog().empty()) << "enter is told once per pair";
  EXPECT_EQ(s.physics->contactCount(), 1u);
}

// One way to end, keep or renew the contact of a TouchingPair: act makes the change between two
// frames, and told is the log expected once the next frame has run.
struct EndCase {
  const char* name;
  std::function<void(TouchingPair&)> act;
  Log told;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ContactEnd : public testing::TestWithParam<EndCase> {};

TEST_P(ContactEnd, TellsTheSidesThatRemainOnce) {
  TouchingPair s;
  // Drops the enter lines written while the pair was being built, so that the comparison holds
  // only what act caused.
  s.TakeLog();
  GetParam().act(s);
  s.Step();
  EXPECT_EQ(s.TakeLog(), GetParam().told);
  // Further frames must add nothing: an exit may not be repeated, and a contact that was kept may
  // not be entered again.
  s.Step(3);
  EXPECT_TRUE(s.TakeLog().empty());
}

// An object that is destroyed or deactivated hears nothing of the end, while one that only loses
// its collider stays active and is still told. The constants below leave out the silent side.
const Log kBothTold{"A1 exit B", "A2 exit B", "B exit A"};
const Log kATold{"A1 exit B", "A2 exit B"};
const Log kBTold{"B exit A"};

// Shrinking A to 0.1 puts its right face at 0.05, short of B's left face at 0.1, so the contact
// ends. Doubling A's scale moves that face to 1.0, so the overlap lasts and the log stays empty
// even though the shape has changed.
INSTANTIATE_TEST_SUITE_P(
    Triggers, ContactEnd,
    testing::Values(
        EndCase{"Separation", [](TouchingPair& s) { s.b->transform()->SetPosition({5.0f, 0.0f, 0.0f}); }, kBothTold},
        EndCase{"DestroyA", [](TouchingPair& s) { Destroy(s.a); }, kBTold},
        EndCase{"DestroyB", [](TouchingPair& s) { Destroy(s.b); }, kATold},
        EndCase{"DestroyAsCollider", [](TouchingPair& s) { Destroy(s.boxA); }, kBothTold},
        EndCase{"DeactivateA", [](TouchingPair& s) { s.a->SetActive(false); }, kBTold},
        EndCase{"DeactivateB", [](TouchingPair& s) { s.b->SetActive(false); }, kATold},
        EndCase{"DisableAsCollider", [](TouchingPair& s) { s.boxA->SetEnabled(false); }, kBothTold},
        EndCase{"DisableBsCollider", [](TouchingPair& s) { s.boxB->SetEnabled(false); }, kBothTold},
        EndCase{"NeitherIsATriggerAnyMore", [](TouchingPair& s) { s.boxA->isTrigger = false; }, kBothTold},
        EndCase{"AShrinksAway", [](TouchingPair& s) { s.boxA->size = {0.1f, 0.1f}; }, kBothTold},
        EndCase{"AGrowsAndStaysInContact", [](TouchingPair& s) { s.a->transform()->SetLocalScale(glm::vec3(2.0f)); },
                Log{}},
        // Back in the world, A is the younger collider of the pair, so B is told first.
        EndCase{"DeactivateAndReactivateA",
                [](TouchingPair& s) {
                  s.a->SetActive(false);
                  // A whole frame passes with A inactive, so its return counts as a new joining
                  // and not as the old contact continued.
                  s.Step();
                  s.a->SetActive(true);
                },
                Log{"B exit A", "B enter A", "A1 enter B", "A2 enter B"}}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// An enemy-like object moved in Update crosses a pickup; neither has a Rigidbody2D.
class Walker : public Component {
 public:
  glm::vec3 velocity{0.0f};
  void Update() override { transform()->Translate(velocity * Time::deltaTime()); }
};

TEST(Triggers, ObjectsMovedByTheirTransformsTriggerEachOtherAsTheyPass) {
  PhysicsWorld w;
  GameObject* pickup = w.Object("Pickup", {0.0f, 0.0f});
  w.Circle(pickup, 0.5f, true);
  w.Record(pickup);
  GameObject* plane = w.Object("Plane", {3.0f, 0.2f});
  w.Box(plane, {1.0f, 0.5f}, false);
  w.Record(plane);
  // The half widths add up to 1, so the two overlap from about x = 1 to x = -1. At 0.1 units a
  // frame that takes about twenty frames, yet each side may hear one enter and one exit.
  plane->AddComponent<Walker>()->velocity = {-5.0f, 0.0f, 0.0f};

  w.Step(50);  // 1 s at 5 units per second: from x = 3 to x = -2
  EXPECT_EQ(w.TakeLog(), (Log{"Pickup enter Plane", "Plane enter Pickup", "Pickup exit Plane", "Plane exit Pickup"}));
}

// A crowd of triggers jostling in a small space begins and ends many pairs in every step.
// After each step the pairs told as entered are exactly the overlapping ones, each told
// once per side; then a collider with several partners leaves, and its exits come in the
// order of its partners' joining.
TEST(Triggers, ACrowdOfMovingTriggersAgreesWithItsOverlapsInEveryStep) {
  PhysicsWorld w;
  constexpr int kCount = 80;
  constexpr float kRadius = 0.5f;
  // A fixed seed makes each run draw the same places and moves, so a failure can be repeated.
  uint32_t seed = 7;
  auto random = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    // The shift leaves the upper 24 bits, which a float holds exactly; divided by 2^24 they give a
    // fraction from 0 up to but not including 1. The multiplication above may overflow, which for
    // unsigned numbers simply wraps.
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<GameObject*> crowd;
  std::vector<CircleCollider2D*> circles;
  for (int i = 0; i < kCount; ++i) {
    // The name is the object's index, which the log lines carry and which is parsed back below.
    // Braces evaluate from left to right, so x is drawn before y with any compiler.
    GameObject* o = w.Object(std::to_string(i), {random(-6.0f, 6.0f), random(-6.0f, 6.0f)});
    circles.push_back(w.Circle(o, kRadius, true));
    w.Record(o);
    crowd.push_back(o);
  }
  std::set<std::pair<int, int>> entered;  // (listener, other)
  auto apply = [&entered](const Log& log) {
    for (const std::string& line : log) {
      std::istringstream in(line);
      int self = 0, other = 0;
      std::string moment;
      in >> self >> moment >> other;
      // An enter must add a new entry and an exit must remove one that is there. A repeated enter
      // or an exit without its enter leaves the set unchanged and fails.
      bool changed = moment == "enter" ? entered.insert({self, other}).second : entered.erase({self, other}) == 1;
      EXPECT_TRUE(changed) << line;
    }
  };
  for (int step = 0; step < 60; ++step) {
    for (GameObject* o : crowd) o->transform()->Translate({random(-0.3f, 0.3f), random(-0.3f, 0.3f), 0.0f});
    w.Step();
    apply(w.TakeLog());
    for (int i = 0; i < kCount; ++i) {
      for (int j = i + 1; j < kCount; ++j) {
        float gap = glm::distance(crowd[i]->transform()->position(), crowd[j]->transform()->position()) - 2 * kRadius;
        // A gap this near zero could fall either way through float rounding, so such a pair is not
        // judged in this step.
        if (std::abs(gap) < 1e-3f) continue;  // too close to call
        bool overlap = gap < 0.0f;
        EXPECT_EQ(entered.count({i, j}) == 1, overlap) << "step " << step << ": " << i << " told of " << j;
        EXPECT_EQ(entered.count({j, i}) == 1, overlap) << "step " << step << ": " << j << " told of " << i;
      }
    }
    // Each contact is one pair but two entries, one per listener: circles 3 and 8 touching give
    // (3, 8) and (8, 3).
    ASSERT_EQ(w.physics->contactCount() * 2, entered.size()) << "step " << step;
  }

  int busiest = 0;
  auto partners = [&entered](int self) {
    return std::count_if(entered.begin(), entered.end(), [self](const auto& e) { return e.first == self; });
  };
  for (int i = 0; i < kCount; ++i) {
    if (partners(i) > partners(busiest)) busiest = i;
  }
  ASSERT_GE(partners(busiest), 3);
  // No step follows before the log is read, so the exits have to be told within this call.
  circles[static_cast<size_t>(busiest)]->SetEnabled(false);
  std::vector<int> order;
  for (const std::string& line : w.TakeLog()) {
    int self = 0, other = 0;
    std::string moment;
    std::istringstream(line) >> self >> moment >> other;
    int partner = self == busiest ? other : self;
    // The two lines of one pair stand next to each other and collapse into one entry. If a
    // partner's lines were apart, it would be listed twice and the count below would be too high.
    // Indexes follow the order of creation, so a sorted list means order of joining.
    if (order.empty() || order.back() != partner) order.push_back(partner);
  }
  EXPECT_EQ(static_cast<long>(order.size()), partners(busiest));
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(Triggers, CollidersOfOneHierarchyNeverTouchEachOther) {
  PhysicsWorld w;
  GameObject* plane = w.Object("Plane", {0.0f, 0.0f});
  w.Box(plane, {1.0f, 1.0f}, true);
  w.Circle(plane, 0.4f, true);
  w.Record(plane);
  GameObject* shield = w.Object("Shield", {0.0f, 0.0f});
  // Plane's two colliders and the shield's circle all overlap at the origin, but share one
  // hierarchy, so no pair among them may be told.
  shield->transform()->SetParent(plane->transform());
  w.Circle(shield, 1.0f, true);
  w.Record(shield);
  w.Step(2);
  EXPECT_TRUE(w.TakeLog().empty());

  // The bird reaches in to x = 0.7: inside the shield's radius of 1, but clear of the plane's box,
  // which ends at 0.5. Only the shield is told, not its parent. The bird has no recorder.
  GameObject* bird = w.Object("Bird", {0.9f, 0.0f});
  w.Circle(bird, 0.2f, false);
  w.Step();
  EXPECT_EQ(w.TakeLog(), (Log{"Shield enter Bird"}));
}

// Destroys what enters it and leaves a spark in its place: creation and destruction from
// inside a trigger moment.
class Hazard : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    // The spark enters the hazard as well; without this check it would be destroyed and replaced
    // in its turn.
    if (!other.gameObject()->CompareTag("Enemy")) return;
    Destroy(other.gameObject());
    GameObject* spark = GameObject::Create("Spark");
    spark->transform()->SetPosition(transform()->position());
    spark->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* r = spark->AddComponent<TriggerRecorder>();
    r->log = log;
  }
};

TEST(Triggers, MomentsMayCreateAndDestroyObjects) {
  PhysicsWorld w;
  GameObject* hazard = w.Object("Hazard", {0.0f, 0.0f});
  w.Box(hazard, {1.0f, 1.0f}, true);
  // Added before Hazard, so it writes the enter line before the enemy is destroyed.
  w.Record(hazard);
  hazard->AddComponent<Hazard>()->log = &w.log;
  GameObject* enemy = w.Object("Enemy", {0.5f, 0.0f});
  enemy->tag = "Enemy";
  w.Box(enemy, {1.0f, 1.0f}, false);
  w.Record(enemy);
  Ref<GameObject> enemyRef(enemy);

  w.Step();
  // The enemy was destroyed before its turn in the same moment: it hears nothing; the
  // hazard hears it leave when it is removed at the end of the frame.
  EXPECT_EQ(w.TakeLog(), (Log{"Hazard enter Enemy", "Hazard exit Enemy"}));
  EXPECT_FALSE(enemyRef);

  w.Step();
  // The spark was placed at the hazard's own position during the last step's moment, so its
  // contact begins only in this step.
  EXPECT_EQ(w.TakeLog(), (Log{"Hazard enter Spark", "Spark enter Hazard"}));
  EXPECT_EQ(w.physics->contactCount(), 1u);
}

// Switches colliders from inside its enter: its own off, and another one on.
class Switcher : public Component {
 public:
  Collider2D* turnOn = nullptr;
  void OnTriggerEnter2D(Collider2D& /*other*/) override {
    // The contact being told ends here, yet the runner still hears its enter first, and the exits
    // follow once the moment is over.
    GetComponent<Collider2D>()->SetEnabled(false);
    turnOn->SetEnabled(true);
  }
};

TEST(Triggers, CollidersSwitchedInsideAMomentAreToldRightAfterIt) {
  PhysicsWorld w;
  GameObject* gate = w.Object("Gate", {0.0f, 0.0f});
  w.Box(gate, {1.0f, 1.0f}, true);
  GameObject* ghost = w.Object("Ghost", {0.0f, 0.0f});
  BoxCollider2D* ghostBox = w.Box(ghost, {1.0f, 1.0f}, true);
  ghostBox->SetEnabled(false);
  w.Record(ghost);
  w.Record(gate);
  gate->AddComponent<Switcher>()->turnOn = ghostBox;
  GameObject* runner = w.Object("Runner", {0.5f, 0.0f});
  w.Box(runner, {0.5f, 0.5f}, false);
  w.Record(runner);

  w.Step();
  EXPECT_EQ(w.TakeLog(), (Log{"Gate enter Runner", "Runner enter Gate", "Gate exit Runner", "Runner exit Gate"}));
  // The ghost's box joined the world when it was switched on, after the runner's, so the runner is
  // told first although the ghost was created earlier.
  w.Step();
  EXPECT_EQ(w.TakeLog(), (Log{"Runner enter Ghost", "Ghost enter Runner"}));
}

TEST(Triggers, AMomentThatThrowsIsReportedAndLaterContactsAreStillTold) {
  struct Faulty : Component {
    void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom on contact"); }
  };
  PhysicsWorld w;
  GameObject* a = w.Object("A", {0.0f, 0.0f});
  // Added before the recorder, so the exception comes first and A's recorder and B must still be
  // told after it.
  a->AddComponent<Faulty>();
  w.Box(a, {1.0f, 1.0f}, true);
  w.Record(a);
  GameObject* b = w.Object("B", {0.5f, 0.0f});
  w.Box(b, {1.0f, 1.0f}, false);
  w.Record(b);
  std::vector<std::string> faults;
  // Puts the previous handler back even when an ASSERT leaves the test early. It is declared after
  // faults and so destroyed before it, and the handler never outlives the vector it refers to.
  struct Restore {
    CodeFault::Handler previous;
    ~Restore() { CodeFault::SetHandler(std::move(previous)); }
  } restore{CodeFault::SetHandler([&](std::string_view what) { faults.emplace_back(what); })};
  w.Step();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("OnTriggerEnter2D of "), std::string::npos) << faults[0];
  EXPECT_NE(faults[0].find("Faulty on 'A' threw"), std::string::npos) << faults[0];
  EXPECT_EQ(w.TakeLog(), (Log{"A enter B", "B enter A"}));

  GameObject* c = w.Object("C", {-0.5f, 0.0f});
  w.Box(c, {1.0f, 1.0f}, false);
  w.Record(c);
  w.Step();
  // Only A is a trigger, so B and C, both solid, tell nothing of each other. A enters C while
  // Faulty is still on the object, yet the number of reports must stay at one.
  b->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  w.Step();
  EXPECT_EQ(w.TakeLog(), (Log{"A enter C", "C enter A", "A exit B", "B exit A"}));
  EXPECT_EQ(faults.size(), 1u);
}
