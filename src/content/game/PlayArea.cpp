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

void BuildBounds() {
  using Kit::kViewHalfHeight;
  using Kit::kViewHalfWidth;
  GameObject* root = GameObject::Create("Bounds");
  struct Edge {
    const char* name;
    glm::vec2 center, size;
  };
  const float m = 1.5f;
  for (Edge e : {Edge{"Right", {kViewHalfWidth + m, 0}, {1, 2 * kViewHalfHeight + 4 * m}},
                 Edge{"Left", {-kViewHalfWidth - m - 2.0f, 0}, {1, 2 * kViewHalfHeight + 4 * m}},
                 Edge{"Top", {0, kViewHalfHeight + m}, {2 * kViewHalfWidth + 4 * m, 1}},
                 Edge{"Bottom", {0, -kViewHalfHeight - m}, {2 * kViewHalfWidth + 4 * m, 1}}}) {
    GameObject* o = GameObject::Create(std::string("Bounds ") + e.name, root->transform());
    o->tag = Tags::kBounds;
    o->transform()->SetPosition(glm::vec3(e.center, 0.0f));
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = e.size;
    box->isTrigger = true;
  }
}
