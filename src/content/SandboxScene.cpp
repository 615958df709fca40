/*
 * Builds a demo scene whose pictures are all computed in code. Shape functions describe each
 * picture as a signed distance plus a colour, Paint turns that into RGBA bytes, and the Build
 * functions hang the resulting sprites on objects with masks, animators and particle systems.
 * BuildSandbox sets up the camera and backdrop and then runs each demo. Clips and the click
 * handler reach objects by name, so the names given at creation must match the strings used there.
 */
#include "content/SandboxScene.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Routine.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace {

// ---- pictures drawn in code --------------------------------------------------------------

// RGBA pixels whose alpha is the coverage of a shape given as a signed distance (negative
// inside, in pixels), so the edges come out smooth.
std::vector<uint8_t> Paint(int width, int height, const std::function<float(float, float)>& distance,
                           const std::function<glm::vec3(float, float)>& colour) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Sampling at the pixel's centre keeps shapes symmetric: in a picture 128 wide the first and
      // last columns lie at 0.5 and 127.5, equally far from the middle at 64.
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // The edge fades over one pixel: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or
      // more gives 0. A distance of 0.25 gives coverage 0.25, stored as alpha 63.
      float coverage = Mathf::Clamp01(0.5f - distance(px, py));
      glm::vec3 c = colour(px, py);
      uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
      // Colour components must lie in 0..1, since the cast neither clamps nor rounds. Colour is
      // not multiplied by coverage, so edge pixels keep the full colour and differ just in alpha.
      p[0] = static_cast<uint8_t>(c.r * 255.0f);
      p[1] = static_cast<uint8_t>(c.g * 255.0f);
      p[2] = static_cast<uint8_t>(c.b * 255.0f);
      p[3] = static_cast<uint8_t>(coverage * 255.0f);
    }
  }
  return pixels;
}

// Paints a square picture and makes a sprite of it. The pixel buffer is freed on return, so the
// pointer handed over is good for the duration of the call.
std::shared_ptr<Sprite> Shape(const char* name, int size, const std::function<float(float, float)>& distance,
                              const std::function<glm::vec3(float, float)>& colour) {
  auto pixels = Paint(size, size, distance, colour);
  return Sprites::FromPixels(name, size, size, pixels.data());
}

// A constant white fill leaves the look to the renderer's colour, so one picture can serve several
// tints.
auto White() {
  return [](float, float) { return glm::vec3(1.0f); };
}

float CircleDistance(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

std::shared_ptr<Sprite> Circle(int size) {
  // The radius stops one pixel short of the border so that the soft edge fits in the picture: size
  // 128 gives a centre of 64 and a radius of 63, and the fade ends at 63.5.
  float r = static_cast<float>(size) * 0.5f - 1.0f, c = static_cast<float>(size) * 0.5f;
  return Shape("Circle", size, [=](float x, float y) { return CircleDistance(x, y, c, c, r); }, White());
}

std::shared_ptr<Sprite> RoundedSquare(int size, float radius) {
  float half = static_cast<float>(size) * 0.5f;
  return Shape("RoundedSquare", size,
               [=](float x, float y) {
                 // qx and qy measure how far the point lies beyond an inner box shrunk by the
                 // corner radius. For size 128 and radius 18 the box reaches 45 from the centre;
                 // at x = 127, y = 64 qx is 18, outside is 18, and the result is 0, exactly on the
                 // edge.
                 float qx = std::abs(x - half) - (half - 1.0f - radius);
                 float qy = std::abs(y - half) - (half - 1.0f - radius);
                 float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                 // Within the inner box outside is 0, so the negative min term supplies the depth
                 // and the distance keeps falling towards the middle.
                 return outside + std::min(std::max(qx, qy), 0.0f) - radius;
               },
               White());
}

std::shared_ptr<Sprite> Stripes(int size) {
  // A constant distance of -1 clamps to full coverage everywhere, so the picture is an opaque
  // square and the pattern lies in the colour alone.
  return Shape("Stripes", size, [](float, float) { return -1.0f; },
               [](float x, float y) {
                 // Lines of equal x + y run diagonally, so each band covers 16 units of that sum,
                 // about 11 pixels across. A sum of 20 falls in band 1 and is yellow; 40 falls in
                 // band 2 and is pink.
                 bool band = static_cast<int>((x + y) / 16.0f) % 2 == 0;
                 return band ? glm::vec3(0.95f, 0.35f, 0.45f) : glm::vec3(1.0f, 0.92f, 0.55f);
               });
}

std::shared_ptr<Sprite> Ring(int size, float thickness) {
  // r is the middle line of the band, placed so that the outer edge stays one pixel inside the
  // picture. Size 128 and thickness 6 give r = 60, with edges at 57 and 63; the outer one matches
  // the edge of Circle(128).
  float c = static_cast<float>(size) * 0.5f, r = c - 1.0f - thickness * 0.5f;
  return Shape("Ring", size, [=](float x, float y) { return std::abs(CircleDistance(x, y, c, c, r)) - thickness * 0.5f; },
               White());
}

std::shared_ptr<Sprite> Star(int size) {
  float c = static_cast<float>(size) * 0.5f;
  return Shape("Star", size,
               [=](float x, float y) {
                 // Rows count downwards, so dy is flipped to make a positive angle point up and
                 // put one tip of the star at the top.
                 float dx = x - c, dy = c - y;
                 float angle = std::atan2(dy, dx);
                 // The cosine peaks five times a turn, 72 degrees apart, starting straight up.
                 // With size 160 the outline swings between radius 75 at a tip and 35 in a notch.
                 float wave = 0.5f + 0.5f * std::cos(5.0f * (angle - Mathf::kPi * 0.5f));
                 float radius = c * (0.45f + 0.5f * wave) - 1.0f;
                 // This is the gap along the ray from the centre, not the true distance to the
                 // outline. It is larger than the true one on slanted sides, so those edges come
                 // out crisper than a circle's.
                 return std::hypot(dx, dy) - radius;
               },
               White());
}

// A little airplane seen from the side, nose to the right.
std::shared_ptr<Sprite> Airplane(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  auto body = [=](float x, float y) {
    // The ellipse is evaluated in units of its own radii, so the value is a ratio and not pixels;
    // the return below multiplies it by the short radius to get the edge fade close to one pixel.
    float fuselage = std::hypot((x - w * 0.5f) / (w * 0.45f), (y - h * 0.55f) / (h * 0.16f)) - 1.0f;
    // The max of two slab distances is their overlap, a box. The min in the return then joins the
    // boxes and the fuselage into one outline.
    float wing = std::max(std::abs(x - w * 0.47f) - w * 0.08f, std::abs(y - h * 0.6f) - h * 0.32f);
    float tail = std::max(std::abs(x - w * 0.1f) - w * 0.05f, std::abs(y - h * 0.38f) - h * 0.2f);
    return std::min({fuselage * h * 0.16f, wing, tail});
  };
  auto colour = [=](float x, float y) {
    // The window changes the colour and not the coverage, so it must lie within the fuselage to be
    // seen.
    bool window = std::hypot(x - w * 0.74f, y - h * 0.5f) < h * 0.07f;
    return window ? glm::vec3(0.3f, 0.6f, 0.9f) : glm::vec3(0.92f, 0.3f, 0.25f);
  };
  auto pixels = Paint(width, height, body, colour);
  auto sprite = Sprites::FromPixels("Airplane", width, height, pixels.data());
  return sprite;
}

// Four frames of a turning propeller side by side, cut into a strip of sprites.
std::vector<std::shared_ptr<Sprite>> PropellerFrames(int size) {
  constexpr int kFrames = 4;
  int width = size * kFrames;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * size * 4), 0);
  for (int f = 0; f < kFrames; ++f) {
    // The frames stand at 0, 45, 90 and 135 degrees. A straight two-bladed propeller looks the
    // same after half a turn, so going from the last frame back to the first is one more step of
    // 45.
    float angle = static_cast<float>(f) * Mathf::kPi / kFrames;
    glm::vec2 axis(std::cos(angle), std::sin(angle));
    float c = static_cast<float>(size) * 0.5f;
    auto frame = Paint(size, size,
                       [=](float x, float y) {
                         glm::vec2 d(x - c, y - c);
                         // The dot product measures along the blade and the cross product across
                         // it, which turns the box without rotating the pixels. At size 96 the
                         // blade reaches 43.2 from the centre and is 5.76 wide to either side; a
                         // hub of radius 9.6 is joined on.
                         float along = std::abs(glm::dot(d, axis)) - c * 0.9f;
                         float across = std::abs(d.x * axis.y - d.y * axis.x) - c * 0.12f;
                         return std::min(std::max(along, across), CircleDistance(x, y, c, c, c * 0.2f));
                       },
                       [](float, float) { return glm::vec3(0.25f, 0.25f, 0.3f); });
    // A strip row is four frames wide, so a frame can't be copied in one block. At size 96, row 1
    // of frame 2 starts at byte (1 * 384 + 192) * 4 = 2304.
    for (int y = 0; y < size; ++y) {
      std::copy_n(&frame[static_cast<size_t>(y * size * 4)], size * 4,
                  &pixels[static_cast<size_t>((y * width + f * size) * 4)]);
    }
  }
  auto strip = Sprites::FromPixels("Propeller", width, size, pixels.data());
  // A strip that could not be made yields an empty list, so the dereference is guarded.
  return strip ? Sprites::CutStrip(*strip, kFrames) : std::vector<std::shared_ptr<Sprite>>{};
}

// ---- objects -----------------------------------------------------------------------------

SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, glm::vec3 position, glm::vec4 color,
                          int order, Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  // The position is local: with a parent it is an offset that the parent's own scale and rotation
  // also affect.
  object->transform()->SetLocalPosition(position);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->color = color;
  renderer->orderInLayer = order;
  return renderer;
}

// Makes a clip with no curves; callers add them. The looping clips here end on the pose they began
// with, 360 degrees standing for 0, so that the wrap doesn't jump.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  return clip;
}

void BuildSortingDemo() {
  auto square = RoundedSquare(128, 18.0f);
  // Green is on top though it was made second: sorting order, not creation, decides.
  AddSprite("Red (order 0)", square, {-7.2f, 2.6f, 0.0f}, {0.9f, 0.25f, 0.25f, 1.0f}, 0);
  AddSprite("Green (order 2)", square, {-6.6f, 2.0f, 0.0f}, {0.25f, 0.8f, 0.35f, 1.0f}, 2);
  AddSprite("Blue (order 1)", square, {-6.0f, 1.4f, 0.0f}, {0.25f, 0.45f, 0.95f, 1.0f}, 1);
}

void BuildMaskDemo() {
  GameObject* mask = GameObject::Create("Mask");
  mask->transform()->SetPosition({-6.4f, -2.4f, 0.0f});
  // The children inherit this scale, so the stripes and the outline grow together with the mask's
  // circle.
  mask->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
  mask->AddComponent<SpriteMask>()->sprite = Circle(128);
  SpriteRenderer* stripes = AddSprite("Masked stripes", Stripes(256), {0.0f, 0.0f, 0.0f}, glm::vec4(1.0f), 3,
                                      mask->transform());
  stripes->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  // The outline sits one order above the stripes and has no mask interaction set, so it is drawn
  // over their cut edge.
  AddSprite("Mask outline", Ring(128, 6.0f), {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.9f}, 4, mask->transform());

  auto spin = Clip("Spin", 6.0f, true);
  // The curves name the child and leave the mask's own object alone: the stripes turn and sway
  // behind a circular opening that stays put. Renaming the child means changing these strings too.
  spin->Rotation("Masked stripes", {{0.0f, {0, 0, 0}}, {6.0f, {0, 0, 360}}})
      .Position("Masked stripes", {{0.0f, {-0.4f, 0, 0}}, {3.0f, {0.4f, 0, 0}}, {6.0f, {-0.4f, 0, 0}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->State("Spin", spin);
  mask->AddComponent<Animator>()->controller = controller;
}

void BuildAnimatorDemo() {
  SpriteRenderer* star = AddSprite("Star", Star(160), {0.0f, 2.4f, 0.0f}, {1.0f, 0.85f, 0.2f, 1.0f}, 5);
  auto* sparks = star->gameObject()->AddComponent<ParticleSystem>();
  // With no steady rate, sparks come from the Emit call in the Pulse clip's event.
  sparks->rateOverTime = 0.0f;
  sparks->startLifetime = {0.4f, 0.8f};
  sparks->startSpeed = {2.0f, 4.0f};
  sparks->startSize = {0.08f, 0.18f};
  sparks->spreadAngle = 180.0f;
  sparks->startColor = glm::vec4(1.0f, 0.95f, 0.6f, 1.0f);
  sparks->endAlpha = 0.0f;
  sparks->simulationSpace = ParticleSpace::World;
  sparks->orderInLayer = 6;

  auto pulse = Clip("Pulse", 1.2f, true);
  pulse->Scale("", {{0.0f, {1, 1, 1}}, {0.6f, {1.3f, 1.3f, 1}}, {1.2f, {1, 1, 1}}})
      .Color("", {{0.0f, {1.0f, 0.85f, 0.2f, 1}}, {0.6f, {1.0f, 0.55f, 0.15f, 1}}, {1.2f, {1.0f, 0.85f, 0.2f, 1}}})
      .Event(0.6f, [](GameObject& o) {
        if (auto* p = o.GetComponent<ParticleSystem>()) p->Emit(12);
      });
  auto flash = Clip("Flash", 0.35f, false);
  // Flash ends on the scale and colour that Pulse starts with, so the handover is smooth. The turn
  // of -72 degrees is a fifth of a circle, which leaves a five-pointed star looking unturned when
  // Pulse, having no rotation curve, takes over.
  flash->Color("", {{0.0f, {1, 1, 1, 1}}, {0.35f, {1.0f, 0.85f, 0.2f, 1}}})
      .Scale("", {{0.0f, {1.6f, 1.6f, 1}}, {0.35f, {1, 1, 1}}})
      .Rotation("", {{0.0f, {0, 0, 0}}, {0.35f, {0, 0, -72}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger("Flash").State("Pulse", pulse).State("Flash", flash);
  // Flash doesn't loop, so it needs the AfterClip rule to lead it back to Pulse.
  controller->OnTrigger("", "Flash", "Flash").AfterClip("Flash", "Pulse");
  star->gameObject()->AddComponent<Animator>()->controller = controller;
}

void BuildAirplane() {
  GameObject* plane = GameObject::Create("Airplane");
  plane->transform()->SetPosition({0.0f, -1.2f, 0.0f});
  auto* body = plane->AddComponent<SpriteRenderer>();
  body->sprite = Airplane(256, 128);
  body->orderInLayer = 5;
  SpriteRenderer* propeller =
      AddSprite("Propeller", nullptr, {1.25f, -0.05f, 0.0f}, glm::vec4(1.0f), 6, plane->transform());
  // Squeezing the width to about a third makes the disc look nearly edge-on, as it would on a
  // plane seen from the side.
  propeller->transform()->SetLocalScale({0.35f, 1.0f, 1.0f});

  auto* smoke = plane->AddComponent<ParticleSystem>();
  // World space leaves the puffs where they were born while the plane bobs; they are sent left
  // because its nose points right.
  smoke->simulationSpace = ParticleSpace::World;
  smoke->emitDirection = {-1.0f, 0.0f};
  smoke->spreadAngle = 12.0f;
  smoke->rateOverTime = 40.0f;
  smoke->startSpeed = {2.0f, 3.0f};
  smoke->startLifetime = {0.8f, 1.2f};
  smoke->startSize = {0.2f, 0.35f};
  smoke->endSizeMultiplier = 2.5f;
  smoke->endAlpha = 0.0f;
  smoke->startColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.7f);
  // Smoke at 4, body at 5 and propeller at 6 keep the trail behind the plane and the blades in
  // front.
  smoke->orderInLayer = 4;

  auto fly = Clip("Fly", 3.0f, true);
  // The position curve covers the plane's whole position and starts where SetPosition put it. To
  // move the plane, change these keys as well, or the clip will pull it back.
  fly->Position("", {{0.0f, {0.0f, -1.2f, 0}}, {1.5f, {0.0f, -0.6f, 0}}, {3.0f, {0.0f, -1.2f, 0}}})
      .Rotation("", {{0.0f, {0, 0, -4}}, {1.5f, {0, 0, 6}}, {3.0f, {0, 0, -4}}})
      .Frames("Propeller", PropellerFrames(96), 16.0f);
  auto controller = std::make_shared<AnimatorController>();
  controller->State("Fly", fly);
  plane->AddComponent<Animator>()->controller = controller;
}

void BuildFountain() {
  GameObject* fountain = GameObject::Create("Fountain");
  fountain->transform()->SetPosition({6.5f, -4.6f, 0.0f});
  auto* p = fountain->AddComponent<ParticleSystem>();
  p->rateOverTime = 90.0f;
  p->startSpeed = {6.0f, 8.0f};
  p->startSize = {0.12f, 0.3f};
  // The steady rate keeps about 90 * 1.9 = 171 particles alive, 1.9 being the mean lifetime;
  // raising either value raises that load.
  p->startLifetime = {1.6f, 2.2f};
  p->gravityModifier = 0.6f;
  p->spreadAngle = 14.0f;
  p->endAlpha = 0.2f;
  p->simulationSpace = ParticleSpace::World;
  p->bursts.push_back({0.0f, 60, 1, 0.0f});
  p->duration = 3.0f;
  Gradient rainbow;
  rainbow.keys = {{0.0f, {1.0f, 0.3f, 0.3f, 1}}, {0.33f, {1.0f, 0.9f, 0.2f, 1}}, {0.66f, {0.3f, 0.9f, 0.5f, 1}},
                  {1.0f, {0.4f, 0.5f, 1.0f, 1}}};
  p->startColor = ParticleColor::Random(rainbow);
  p->orderInLayer = 7;

  // Sparkles on the overlay, placed in screen pixels, like a particle system under a canvas.
  GameObject* sparkle = GameObject::Create("Overlay sparkles");
  sparkle->transform()->SetPosition({1780.0f, 960.0f, 0.0f});
  auto* s = sparkle->AddComponent<ParticleSystem>();
  // In screen space the speeds, sizes and radius below are pixels too, hence sizes of 8 to 20
  // instead of fractions of a world unit.
  s->screenSpace = true;
  s->rateOverTime = 30.0f;
  s->startSpeed = {40.0f, 120.0f};
  s->startSize = {8.0f, 20.0f};
  s->startLifetime = {0.6f, 1.2f};
  s->spreadAngle = 180.0f;
  s->shapeRadius = 30.0f;
  s->endAlpha = 0.0f;
  s->startColor = glm::vec4(1.0f, 1.0f, 0.8f, 1.0f);
}

// The pointer's trail and the burst on each click, run as a routine of the trail's line.
Routine FollowPointer(Ref<LineRenderer> line, Ref<ParticleSystem> burst) {
  // The share of the gap to the point ahead that each point closes per frame. It counts frames,
  // not seconds, so the trail's length depends on the frame rate.
  constexpr float kFollow = 0.45f;
  // The references are taken by value because the routine outlives the call that started it. The
  // loop ends once the line is gone, and burst is tested separately before use.
  while (line) {
    Camera* camera = Camera::main();
    if (camera) {
      glm::vec2 pointer = Input::mousePosition();
      glm::vec3 head = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
      line->SetPosition(0, head);
      // Going from head to tail, each point follows one already moved this frame, so motion
      // reaches the whole trail at once. If a resting trail's head jumps by 1, the next points
      // move 0.45, 0.2025 and about 0.091.
      for (int i = 1; i < line->positionCount(); ++i)
        line->SetPosition(i, Mathf::Lerp(line->GetPosition(i), line->GetPosition(i - 1), kFollow));
      if (Input::GetMouseButtonDown(0)) {
        Log::Info("sandbox: click at (" + std::to_string(static_cast<int>(std::lround(pointer.x))) + ", " +
                  std::to_string(static_cast<int>(std::lround(pointer.y))) + ")");
        if (burst) {
          // The system must be moved before Emit so that the sparks start at the click; in world
          // space, those of earlier clicks stay where they are.
          burst->transform()->SetPosition(head);
          burst->Emit(50);
        }
        // The star is looked up at each click, so the trail doesn't depend on the animator demo
        // being built: without a star or its animator the click still bursts.
        if (GameObject* star = GameObject::Find("Star"))
          if (auto* animator = star->GetComponent<Animator>()) animator->SetTrigger("Flash");
      }
    }
    // The wait stays outside the camera test: inside it, a frame without a camera would loop
    // forever and never give control back.
    co_await NextFrame();
  }
}

void BuildPointerTrail() {
  GameObject* burstObject = GameObject::Create("Click burst");
  auto* burst = burstObject->AddComponent<ParticleSystem>();
  // With no play on awake and a rate of 0, this system stays quiet until FollowPointer calls Emit.
  burst->playOnAwake = false;
  burst->rateOverTime = 0.0f;
  burst->simulationSpace = ParticleSpace::World;
  burst->spreadAngle = 180.0f;
  burst->startSpeed = {2.0f, 6.0f};
  burst->startSize = {0.1f, 0.25f};
  burst->startLifetime = {0.5f, 1.0f};
  burst->gravityModifier = 0.3f;
  burst->endAlpha = 0.0f;
  burst->startColor = glm::vec4(1.0f, 0.6f, 0.9f, 1.0f);
  burst->orderInLayer = 20;

  GameObject* trail = GameObject::Create("Pointer trail");
  auto* line = trail->AddComponent<LineRenderer>();
  // The points must exist before the routine starts, since it writes point 0 and takes its loop
  // bound from this count.
  line->SetPositionCount(24);
  line->startWidth = 0.18f;
  line->endWidth = 0.02f;
  line->startColor = {1.0f, 1.0f, 1.0f, 0.95f};
  line->endColor = {0.6f, 0.85f, 1.0f, 0.0f};
  line->orderInLayer = 19;
  line->StartRoutine(FollowPointer(line, burst));
}

void BuildSandbox() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = {0.45f, 0.68f, 0.92f, 1.0f};

  // Negative orders keep the ground at -10 and the sun at -5 behind the demos, whose orders start
  // at 0.
  SpriteRenderer* ground = AddSprite("Ground", RoundedSquare(64, 12.0f), {0.0f, -5.2f, 0.0f},
                                     {0.35f, 0.62f, 0.3f, 1.0f}, -10);
  ground->transform()->SetLocalScale({32.0f, 3.0f, 1.0f});
  SpriteRenderer* sun = AddSprite("Sun", Circle(128), {7.4f, 3.7f, 0.0f}, {1.0f, 0.95f, 0.6f, 1.0f}, -5);
  sun->transform()->SetLocalScale({1.6f, 1.6f, 1.0f});

  // These calls may run in any order: overlap is settled by orderInLayer, and the star is looked
  // up at click time.
  BuildSortingDemo();
  BuildMaskDemo();
  BuildAnimatorDemo();
  BuildAirplane();
  BuildFountain();
  BuildPointerTrail();
}

}  // namespace

void RegisterSandboxScene(Engine& engine) { engine.RegisterScene("sandbox", BuildSandbox); }
