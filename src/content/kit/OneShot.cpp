/*
 * Builds effects that play a strip of frames once and then hide themselves. Register loads the
 * strip and makes one controller up front; the template's function captures both, so the copies it
 * builds share them.
 */
#include "content/kit/OneShot.h"

#include "content/kit/Kit.h"
#include "content/kit/StripData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"

namespace OneShot {

std::shared_ptr<AnimatorController> Controller(std::vector<std::shared_ptr<Sprite>> frames, float fps) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Play";
  // Eight frames at 16 fps last 0.5 seconds; without frames, 0.1 keeps the length above zero. This
  // must come before the next statement, which moves frames away.
  clip->length = frames.empty() ? 0.1f : static_cast<float>(frames.size()) / fps;
  clip->Frames("", std::move(frames), fps);
  clip->Active("", {{0.0f, true}, {clip->length, false}});
  auto controller = std::make_shared<AnimatorController>();
  controller->State("Play", clip);
  return controller;
}

const Template* Register(Engine& engine, std::string name, const StripData& strip, int order) {
  auto frames = Kit::LoadStrip(strip.path, strip.frames);
  std::shared_ptr<Sprite> first = frames.empty() ? nullptr : frames[0];
  auto controller = Controller(frames, strip.fps);
  float scale = strip.scale;
  return engine.RegisterTemplate(Template{std::move(name), [first, controller, scale, order](GameObject& root) {
    auto* r = root.AddComponent<SpriteRenderer>();
    r->sprite = first;
    r->orderInLayer = order;
    root.transform()->SetLocalScale(glm::vec3(scale));
    root.AddComponent<Animator>()->controller = controller;
  }});
}

}  // namespace OneShot
