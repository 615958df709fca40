#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class RendererTest : public RenderFixture {
 protected:
  SpriteRenderer* AddSprite(const std::string& name, int order, glm::vec3 position = glm::vec3(0.0f),
                            Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(position);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite(name);
    r->orderInLayer = order;
    return r;
  }

  std::vector<std::string> DrawnNames() const {
    std::vector<std::string> names;
    for (const auto& call : graphics.spriteCalls) names.push_back(call.name);
    return names;
  }
};

TEST_F(RendererTest, DrawsInRisingSortingOrderKeepingTiesInEnableOrder) {
  AddSprite("A", 2);
  AddSprite("B", 0);
  AddSprite("C", 1);
  AddSprite("D", 0);
  AddSprite("E", -3);
  DrawFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"E", "B", "D", "C", "A"}));
}

TEST_F(RendererTest, ReorderingAndDisablingTakeEffectNextFrame) {
  SpriteRenderer* a = AddSprite("A", 0);
  AddSprite("B", 1);
  SpriteRenderer* c = AddSprite("C", 2);
  DrawFrame();
  a->orderInLayer = 5;
  c->SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B", "A"}));
  c->gameObject()->SetActive(false);
  c->SetEnabled(true);
  DrawFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(RendererTest, SpriteCornersFollowPositionRotationScaleAndPivot) {
  SpriteRenderer* s = AddSprite("S", 0, {1.0f, 0.0f, 0.0f});
  DrawFrame();
  ASSERT_EQ(graphics.spriteCalls.size(), 1u);
  // 100 px at 100 px per unit is one unit, centred on world x = 1: screen x 1010..1110.
  const glm::vec2 expected[4] = {{1010, 490}, {1110, 490}, {1110, 590}, {1010, 590}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(graphics.spriteCalls[0].corners[i].x, expected[i].x, 1e-3f);
    EXPECT_NEAR(graphics.spriteCalls[0].corners[i].y, expected[i].y, 1e-3f);
  }

  s->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
  s->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
  s->sprite->pivot = {0.0f, 0.0f};
  s->flipX = true;
  DrawFrame();
  const auto& call = graphics.spriteCalls.at(0);
  // Pivot at the bottom left, width 2 units turned to point up, height 1 unit to the left.
  EXPECT_NEAR(call.corners[0].x, 1060.0f, 1e-2f);
  EXPECT_NEAR(call.corners[0].y, 540.0f, 1e-2f);
  EXPECT_NEAR(call.corners[1].x, 1060.0f, 1e-2f);
  EXPECT_NEAR(call.corners[1].y, 740.0f, 1e-2f);
  EXPECT_NEAR(call.corners[3].x, 960.0f, 1e-2f);
  EXPECT_NEAR(call.corners[3].y, 540.0f, 1e-2f);
  EXPECT_EQ(call.uv, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(RendererTest, OffScreenSpritesAreSkipped) {
  AddSprite("On", 0, {0.0f, 0.0f, 0.0f});
  AddSprite("Off", 0, {30.0f, 0.0f, 0.0f});
  DrawFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"On"}));
}

// Each camera culls before it sorts: what it draws must be exactly the sorted list of all
// drawables with the ones off its screen left out, ties in enable order, and a sprite that
// comes into view takes its sorted place.
TEST_F(RendererTest, CullingBeforeSortingKeepsTheDrawOrderOfEveryCamera) {
  AddSprite("A", 1, {0.0f, 0.0f, 0.0f});
  AddSprite("B", -2, {30.0f, 0.0f, 0.0f});   // off the main camera, half into the second
  AddSprite("C", 0, {-9.9f, 0.0f, 0.0f});    // straddles the main camera's left edge
  AddSprite("D", -2, {2.0f, 0.0f, 0.0f});
  AddSprite("E", 1, {-3.0f, 0.0f, 0.0f});
  SpriteRenderer* f = AddSprite("F", 0, {0.0f, -20.0f, 0.0f});  // below every camera
  AddSprite("G", -2, {40.0f, 0.0f, 0.0f});   // the second camera's centre
  GameObject* second = GameObject::Create("Second camera");
  second->transform()->SetPosition({40.0f, 0.0f, -10.0f});
  auto* secondCamera = second->AddComponent<Camera>();
  secondCamera->depth = 1;
  secondCamera->clearBackground = false;

  DrawFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"D", "C", "A", "E", "B", "G"}));
  EXPECT_EQ(renderer->lastFrame().drawables, 6);

  f->transform()->SetPosition({0.5f, 0.5f, 0.0f});
  DrawFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"D", "C", "F", "A", "E", "B", "G"}));
}

TEST_F(RendererTest, OnlyEnabledCamerasOnActiveObjectsDrawInDepthOrder) {
  AddSprite("S", 0);
  GameObject* second = GameObject::Create("Second camera");
  auto* overlayCamera = second->AddComponent<Camera>();
  overlayCamera->depth = -1;
  overlayCamera->clearBackground = false;
  overlayCamera->orthographicSize = 2.7f;  // twice the zoom
  DrawFrame();
  ASSERT_EQ(graphics.spriteCalls.size(), 2u);
  // The lower depth draws first: the zoomed camera's sprite is 200 px wide.
  EXPECT_NEAR(graphics.spriteCalls[0].corners[1].x - graphics.spriteCalls[0].corners[0].x, 200.0f, 1e-2f);
  EXPECT_NEAR(graphics.spriteCalls[1].corners[1].x - graphics.spriteCalls[1].corners[0].x, 100.0f, 1e-2f);
  EXPECT_EQ(graphics.counts.clears, 1);
  EXPECT_EQ(renderer->lastFrame().cameras, 2);

  overlayCamera->SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(graphics.counts.sprites, 1);
  camera->gameObject()->SetActive(false);
  DrawFrame();
  EXPECT_EQ(graphics.counts.sprites, 0);
  EXPECT_EQ(graphics.counts.clears, 0);
}

TEST_F(RendererTest, CameraShakeOffsetsTheDrawingOnly) {
  AddSprite("S", 0);
  camera->shakePosition = {0.5f, 0.0f, 0.0f};
  DrawFrame();
  // The camera moved right by half a unit, so the sprite shows 50 px to the left.
  EXPECT_NEAR(graphics.spriteCalls.at(0).corners[0].x, 860.0f, 1e-3f);
  EXPECT_EQ(camera->transform()->position(), glm::vec3(0.0f, 0.0f, -10.0f));
}

TEST_F(RendererTest, MaskedChildrenAreClippedToTheMaskOnly) {
  GameObject* mask = GameObject::Create("Mask");
  mask->transform()->SetPosition({-1.0f, 0.0f, 0.0f});
  mask->AddComponent<SpriteMask>()->sprite = MakeSprite("MaskShape", 100, 50);
  SpriteRenderer* inside = AddSprite("Inside", 1, glm::vec3(0.0f), mask->transform());
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  AddSprite("Unmasked child", 2, glm::vec3(0.0f), mask->transform());
  AddSprite("Elsewhere", 3);
  DrawFrame();
  ASSERT_EQ(graphics.spriteCalls.size(), 3u);
  EXPECT_EQ(graphics.spriteCalls[0].name, "Inside");
  ASSERT_TRUE(graphics.spriteCalls[0].clipped);
  const ScreenRect& clip = graphics.spriteCalls[0].clip;
  EXPECT_NEAR(clip.x, 810.0f, 1e-3f);
  EXPECT_NEAR(clip.y, 515.0f, 1e-3f);
  EXPECT_NEAR(clip.width, 100.0f, 1e-3f);
  EXPECT_NEAR(clip.height, 50.0f, 1e-3f);
  EXPECT_FALSE(graphics.spriteCalls[1].clipped);
  EXPECT_FALSE(graphics.spriteCalls[2].clipped);

  // A disabled mask stops masking.
  mask->GetComponent<SpriteMask>()->SetEnabled(false);
  DrawFrame();
  EXPECT_FALSE(graphics.spriteCalls.at(0).clipped);
}

TEST_F(RendererTest, OverlayDrawablesComeAfterEveryCamera) {
  GameObject* o = GameObject::Create("Overlay particles");
  o->transform()->SetPosition({100.0f, 200.0f, 0.0f});
  auto* p = o->AddComponent<ParticleSystem>();
  p->screenSpace = true;
  p->rateOverTime = 0.0f;
  p->startSpeed = 0.0f;
  p->startSize = 10.0f;
  p->orderInLayer = -100;  // sorting orders do not mix the overlay with the world
  p->Emit(1);
  AddSprite("World", 50);
  DrawFrame();
  ASSERT_EQ(graphics.spriteCalls.size(), 2u);
  EXPECT_EQ(graphics.spriteCalls[0].name, "World");
  EXPECT_EQ(graphics.spriteCalls[1].name, "Particle");
  // Screen space: the object's position is read in pixels, the size too.
  EXPECT_NEAR(graphics.spriteCalls[1].corners[0].x, 95.0f, 1e-3f);
  EXPECT_NEAR(graphics.spriteCalls[1].corners[2].y, 205.0f, 1e-3f);
}

// An overlay drawable that stands in for a canvas.
class OverlayPanel : public Component, public Drawable {
 public:
  int order = 0;
  void OnEnable() override { RegisterDrawable(); }
  void OnDisable() override { UnregisterDrawable(); }
  DrawSpace drawSpace() const override { return DrawSpace::ScreenOverlay; }
  int sortingOrder() const override { return order; }
  void Draw(Graphics& graphics, const View&) override { graphics.FillRect({0, 0, 10, 10}, glm::vec4(1.0f)); }
};

TEST_F(RendererTest, ScreenSpaceParticlesUnderACanvasDrawOverIt) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<OverlayPanel>()->order = 10;
  GameObject* o = GameObject::Create("Burst", canvas->transform());
  auto* p = o->AddComponent<ParticleSystem>();
  p->screenSpace = true;
  p->orderInLayer = 50;  // ignored under the canvas
  EXPECT_EQ(p->sortingOrder(), 10);
  o->transform()->SetParent(nullptr);
  EXPECT_EQ(p->sortingOrder(), 50);
}

TEST_F(RendererTest, LineRendererDrawsOneQuadPerSegmentInWorldSpace) {
  GameObject* o = GameObject::Create("Line");
  o->transform()->SetPosition({5.0f, 5.0f, 0.0f});  // ignored: the points are in world space
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(0, {0.0f, 0.0f, 0.0f});
  line->SetPosition(1, {1.0f, 0.0f, 0.0f});
  line->SetPosition(2, {1.0f, 1.0f, 0.0f});
  line->SetPosition(3, {9.0f, 9.0f, 0.0f});  // outside: refused, nothing grows
  EXPECT_EQ(line->positionCount(), 3);
  DrawFrame();
  EXPECT_EQ(graphics.counts.polygons, 2);
  line->SetPositionCount(1);
  DrawFrame();
  EXPECT_EQ(graphics.counts.polygons, 0);
}

}  // namespace
