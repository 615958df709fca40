// A cloud drifts left at its own pace, tied to the run's speed, and once fully past the left
// edge comes back beyond the right one with a new size, sprite, angle and height.
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "core/Game.h"
#include "effects/CloudParticle.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

constexpr float kRight = 9.6f;
constexpr float kTop = 5.4f;

std::shared_ptr<Sprite> MakeSprite(const char* name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  return s;
}

class CloudParticleTest : public EngineTest {
 protected:
  CloudParticleTest() {
    Random::InitState(1234);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    cam->AddComponent<Camera>()->orthographicSize = kTop;  // corners at (±9.6, ±5.4)
  }

  // A run whose speed stays what the test sets: its controller is switched off.
  void AddRun(float speed) {
    game = GameObject::Create("Game")->AddComponent<Game>();
    game->SetEnabled(false);
    game->speed = speed;
  }

  CloudParticle* AddCloud(glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject* o = GameObject::Create("Cloud");
    o->transform()->SetPosition(at);
    o->transform()->SetLocalScale(scale);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = original;
    auto* cloud = o->AddComponent<CloudParticle>();
    cloud->speed = 1.0f;
    cloud->width = 2.0f;
    cloud->startOffset = 1.0f;
    cloud->min = 0.5f;
    cloud->max = 2.0f;
    cloud->randSprites = {a, b, c};
    cloud->rend = r;
    return cloud;
  }

  static float X(const CloudParticle* cloud) { return cloud->transform()->position().x; }

  Game* game = nullptr;
  std::shared_ptr<Sprite> original = MakeSprite("original");
  std::shared_ptr<Sprite> a = MakeSprite("a"), b = MakeSprite("b"), c = MakeSprite("c");
};

struct PaceCase {
  const char* name;
  bool withRun;
  float gameSpeed;
  float factor;  // the configured speed's multiplier: the game speed, or a fifth without a run
};

const PaceCase kPaces[] = {
    {"InARun", true, 5.0f, 5.0f},
    {"InAFasterRun", true, 20.0f, 20.0f},
    {"WithoutARun", false, 0.0f, 0.2f},
};

class CloudPaceTest : public CloudParticleTest, public testing::WithParamInterface<PaceCase> {};

// Configured speed 1: each cloud goes between 1.1 and 1.5 times the factor, at a pace of its own.
TEST_P(CloudPaceTest, EachCloudDriftsLeftAtItsOwnPaceTimesTheGameSpeed) {
  const PaceCase& p = GetParam();
  if (p.withRun) AddRun(p.gameSpeed);
  std::vector<CloudParticle*> clouds;
  for (int i = 0; i < 20; ++i) clouds.push_back(AddCloud(glm::vec3(5.0f, -4.0f + 0.4f * static_cast<float>(i), 3.0f)));
  Step();  // every Start has run and the first frame moved them
  std::vector<float> from;
  for (CloudParticle* cloud : clouds) from.push_back(X(cloud));
  Step(6);
  std::set<float> paces;
  for (size_t i = 0; i < clouds.size(); ++i) {
    float pace = (from[i] - X(clouds[i])) / 0.1f / p.factor;
    EXPECT_GE(pace, 1.1f - 1e-3f);
    EXPECT_LE(pace, 1.5f + 1e-3f);
    paces.insert(std::round(pace * 100.0f));
    EXPECT_EQ(clouds[i]->transform()->position().z, 0.0f) << "after each frame the cloud is put at z = 0";
  }
  EXPECT_GT(paces.size(), 10u) << "each cloud keeps a pace of its own";
}

INSTANTIATE_TEST_SUITE_P(Paces, CloudPaceTest, testing::ValuesIn(kPaces),
                         [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

// The game speed is read every frame: a nitro boost or its easing back shows in the sky at
// once, each cloud keeping its own pace.
TEST_F(CloudParticleTest, FollowsTheGameSpeedAsItChanges) {
  AddRun(5.0f);
  CloudParticle* cloud = AddCloud(glm::vec3(8.0f, 0.0f, 0.0f));
  Step();
  const float pace = -cloud->speed;  // its own rate, fixed before the first frame
  for (float gameSpeed : {25.0f, 12.5f, 0.0f, 5.0f}) {
    game->speed = gameSpeed;
    float from = X(cloud);
    Step();
    EXPECT_NEAR(from - X(cloud), pace * gameSpeed / 60.0f, 1e-4f) << "at game speed " << gameSpeed;
  }
}

// Width 2 at a scale of −1.5 across is 3 wide. Each cloud starts with its right edge just
// inside the left edge of the screen, so the first frame takes it out.
TEST_F(CloudParticleTest, AfterLeavingOnTheLeftItComesBackBeyondTheRightWithNewLooks) {
  AddRun(5.0f);
  const glm::vec3 scale(-1.5f, 1.5f, 1.0f);
  const float back = kRight + 3.0f + 1.0f;  // right edge + width + start offset
  std::vector<CloudParticle*> clouds;
  for (int i = 0; i < 30; ++i) clouds.push_back(AddCloud(glm::vec3(-kRight - 3.0f + 0.05f, 0.0f, 0.0f), scale));
  Step();

  std::set<float> heights, factors, angles;
  std::set<const Sprite*> sprites;
  for (CloudParticle* cloud : clouds) {
    Transform* t = cloud->transform();
    glm::vec3 p = t->position();
    EXPECT_NEAR(p.x, back, 1e-4f);
    EXPECT_GE(p.y, -kTop);
    EXPECT_LE(p.y, kTop);
    glm::vec3 s = t->localScale();
    float f = s.y / scale.y;
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 2.0f);
    EXPECT_FLOAT_EQ(s.x, f * scale.x) << "one factor for both axes";
    EXPECT_EQ(s.z, 1.0f);
    float angle = t->localEulerAngles().z;
    EXPECT_NEAR(angle, std::round(angle), 1e-2f) << "a whole number of degrees";
    EXPECT_GE(angle, -1e-2f);
    EXPECT_LT(angle, 360.0f);
    const Sprite* shown = cloud->rend->sprite.get();
    EXPECT_TRUE(shown == a.get() || shown == b.get() || shown == c.get());
    heights.insert(p.y);
    angles.insert(std::round(angle));
    factors.insert(f);
    sprites.insert(shown);
  }
  EXPECT_GT(heights.size(), 20u);
  EXPECT_GT(factors.size(), 20u);
  EXPECT_GT(angles.size(), 20u);
  EXPECT_EQ(sprites.size(), 3u);

  // The next lap ends at the same place: the width stays what it was before the first frame,
  // whatever size the cloud has now.
  std::vector<int> returns(clouds.size(), 0);
  std::vector<float> last;
  for (CloudParticle* cloud : clouds) last.push_back(X(cloud));
  for (int frame = 0; frame < 400; ++frame) {
    Step();
    for (size_t i = 0; i < clouds.size(); ++i) {
      float x = X(clouds[i]);
      if (x > last[i]) {
        EXPECT_NEAR(x, back, 1e-4f);
        // A frame before it was not yet out, and one frame's drift (at most 1.5 × 5 / 60) took
        // its right edge past the left edge of the screen.
        EXPECT_GE(last[i] + 3.0f, -kRight);
        EXPECT_LT(last[i] + 3.0f - 1.5f * 5.0f / 60.0f, -kRight);
        ++returns[i];
      }
      last[i] = x;
    }
  }
  for (int n : returns) EXPECT_GE(n, 1);
}

struct KeepCase {
  const char* name;
  bool emptyList;  // no sprites at all, else a list whose first entry is empty
  bool randomness;
};

const KeepCase kKeeps[] = {
    {"NoSpritesToChoose", true, true},
    {"FirstEntryEmpty", false, true},
    {"NoRandomAngle", false, false},
};

class CloudKeepTest : public CloudParticleTest, public testing::WithParamInterface<KeepCase> {};

TEST_P(CloudKeepTest, AReturnKeepsTheSpriteWithoutOneToChooseAndTheAngleWithoutRandomness) {
  const KeepCase& k = GetParam();
  AddRun(5.0f);
  CloudParticle* cloud = AddCloud(glm::vec3(-kRight - 2.0f + 0.05f, 0.0f, 0.0f));
  cloud->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 30.0f));
  if (k.emptyList) {
    cloud->randSprites.clear();
  } else {
    cloud->randSprites = {nullptr, a, b};
  }
  cloud->randomness = k.randomness;
  Step();
  ASSERT_NEAR(X(cloud), kRight + 2.0f + 1.0f, 1e-4f) << "it came back";
  EXPECT_EQ(cloud->rend->sprite, original);
  if (!k.randomness) {
    EXPECT_NEAR(cloud->transform()->localEulerAngles().z, 30.0f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Keeps, CloudKeepTest, testing::ValuesIn(kKeeps),
                         [](const testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

}  // namespace
