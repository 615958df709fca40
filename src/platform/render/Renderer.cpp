/*
 * Gathers the active cameras and registered drawables into reused vectors, draws the world once
 * per camera and the overlays last, between BeginFrame and EndFrame. Sort keys are built once per
 * frame, before drawing starts, so an order changed while drawing shows in the next frame.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprites.h"


Renderer::Renderer(Graphics& graphics) : graphics_(graphics) {
  cameras_.reserve(8);
  world_.reserve(4096);
  visible_.reserve(4096);
  overlay_.reserve(256);
  Sprites::SetGraphics(&graphics_);
}

Renderer::~Renderer() {
  // Another renderer may have installed its own graphics since, and that setting must stay.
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

void Renderer::Sort(std::vector<Entry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

void Renderer::CollectDrawables() {
  world_.clear();
  overlay_.clear();
  const auto& all = Drawable::All();
  for (uint32_t i = 0; i < all.size(); ++i) {
    Drawable* d = all[i];
    // The order is shifted into an unsigned range so that negative orders sort first.
    uint64_t order = static_cast<uint32_t>(d->sortingOrder()) ^ 0x80000000u;
    // Flipping the top bit turns order -1 into 0x7FFFFFFF and 0 into 0x80000000, so -1 sorts
    // first; the index in the low 32 bits breaks ties.
    Entry e{order << 32 | i, d};
    (d->drawSpace() == DrawSpace::World ? world_ : overlay_).push_back(e);
  }
  // world_ stays unsorted here, as DrawCamera sorts just the part its camera shows.
  Sort(overlay_);
}

void Renderer::DrawCamera(const Camera& camera) {
  if (camera.clearBackground) graphics_.Clear(camera.backgroundColor);
  View view = View::Of(&camera);
  visible_.clear();
  for (const Entry& e : world_) {
    // VisibleTo is asked first, so PrepareDraw runs only for drawables that this camera may show;
    // both must accept.
    if (e.drawable->VisibleTo(camera) && e.drawable->PrepareDraw(view)) visible_.push_back(e);
  }
  Sort(visible_);
  for (const Entry& e : visible_) e.drawable->Draw(graphics_, view);
  stats_.drawables += static_cast<int>(visible_.size());
}
