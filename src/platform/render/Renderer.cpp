#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprites.h"


Renderer::Renderer(Graphics& graphics) : graphics_(graphics) {
  cameras_.reserve(8);
  world_.reserve(4096);
  overlay_.reserve(256);
  Sprites::SetGraphics(&graphics_);
}

Renderer::~Renderer() {
  if (&Sprites::graphics() == &graphics_) Sprites::SetGraphics(nullptr);
}

void Renderer::OnDraw() {
  stats_ = Stats{};
  graphics_.BeginFrame();
  CollectCameras();
  CollectDrawables();
  for (const Camera* camera : cameras_) DrawCamera(*camera);
  View overlay{};
  for (const Entry& e : overlay_) e.drawable->Draw(graphics_, overlay);
  stats_.drawables += static_cast<int>(overlay_.size());
  graphics_.EndFrame();
}

void Renderer::CollectCameras() {
  cameras_.clear();
  for (Camera* c : Camera::allCameras()) {
    if (c->isActiveAndEnabled()) cameras_.push_back(c);
  }
  // Insertion sort keeps equal depths in the order the cameras were enabled, without the
  // buffer std::stable_sort would allocate; there are only ever a few cameras.
  for (size_t i = 1; i < cameras_.size(); ++i) {
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  }
  stats_.cameras = static_cast<int>(cameras_.size());
}

void Renderer::CollectDrawables() {
  world_.clear();
  overlay_.clear();
  const auto& all = Drawable::All();
  for (uint32_t i = 0; i < all.size(); ++i) {
    Drawable* d = all[i];
    Entry e{d->sortingOrder(), i, d};
    (d->drawSpace() == DrawSpace::World ? world_ : overlay_).push_back(e);
  }
  // The sequence breaks ties, so a plain sort gives the stable order with no allocation.
  auto before = [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  };
  std::sort(world_.begin(), world_.end(), before);
  std::sort(overlay_.begin(), overlay_.end(), before);
}

void Renderer::DrawCamera(const Camera& camera) {
  if (camera.clearBackground) graphics_.Clear(camera.backgroundColor);
  View view = View::Of(&camera);
  for (const Entry& e : world_) {
    if (!e.drawable->VisibleTo(camera)) continue;
    e.drawable->Draw(graphics_, view);
    ++stats_.drawables;
  }
}
