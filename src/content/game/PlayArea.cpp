#include "content/game/PlayArea.h"

#include <string>

#include "content/kit/Kit.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/shake/CameraShaker.h"
#include "shared/Tags.h"

Camera* BuildRunCamera() {
  Camera* camera = Kit::MakeMainCamera(Kit::Rgb(0x7ec8f0));
  camera->gameObject()->AddComponent<CameraShaker>();
  camera->gameObject()->AddComponent<AudioListener>();
  return camera;
}

namespace {

struct Edge {
  const char* name;
  glm::vec2 center, size;
};

void BuildEdge(Transform* root, const char* tag, const Edge& e) {
  GameObject* o = GameObject::Create(std::string(tag) + " " + e.name, root);
  o->tag = tag;
  o->transform()->SetPosition(glm::vec3(e.center, 0.0f));
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = e.size;
  box->isTrigger = true;
}

}  // namespace

void BuildBounds() {
  using Kit::kViewHalfHeight;
  using Kit::kViewHalfWidth;
  Transform* root = GameObject::Create("Bounds")->transform();
  const float thick = 1.0f;
  const float m = kBoundsClearance + thick * 0.5f;  // from the screen edge to an edge's centre
  const float tall = 2 * kViewHalfHeight + 4 * m, wide = 2 * kViewHalfWidth + 4 * m;
  for (Edge e : {Edge{"Right", {kViewHalfWidth + m, 0}, {thick, tall}},
                 Edge{"Left", {-kViewHalfWidth - m - 2.0f, 0}, {thick, tall}},
                 Edge{"Top", {0, kViewHalfHeight + m}, {wide, thick}},
                 Edge{"Bottom", {0, -kViewHalfHeight - m}, {wide, thick}}}) {
    BuildEdge(root, Tags::kBounds, e);
  }
  // Far enough past the left "Bounds" edge that a powerup is wholly off the screen and clear
  // of it before it ends, and tall enough for one at any height the spawner draws.
  BuildEdge(root, Tags::kRealBounds, Edge{"Left", {-kViewHalfWidth - m - 5.0f, 0}, {thick, tall}});
}
