/*
 * Builds a scene that shows sprites, masks, animators, particles, a line and the widget panel at
 * once. The camera and the speaker are made first, because the pointer trail and the panel need
 * them. The demos then run on their clips and particle systems, and FollowPointer is the one
 * routine here that works frame by frame. On a press it calls OnClick, which plays the click and,
 * off the widgets, posts to the log, fires the burst and triggers the star's flash. OnClick finds
 * the star by its object name, so that name must match the one in BuildAnimatorDemo.
 */
#include "content/dev/SandboxScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/kit/Kit.h"
#include "content/kit/Mixer.h"
#include "content/dev/SandboxClick.h"
#include "content/dev/SandboxLog.h"
#include "content/dev/SandboxPanel.h"
#include "content/dev/SandboxPictures.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Routine.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/shake/CameraShaker.h"
#include "platform/ui/EventSystem.h"

namespace {

using namespace SandboxPictures;

// The world demos share the screen left of the widget panel (world x < 4.4); the left
// column holds the sorting and mask demos, the middle the animated ones.
constexpr glm::vec3 kStar{-0.6f, 2.7f, 0.0f};
// Both where the airplane is placed and the low point of its flight clip.
constexpr glm::vec3 kPlane{-1.2f, -1.0f, 0.0f};
constexpr glm::vec3 kFountain{2.6f, -4.6f, 0.0f};
// Shared by the sun and its overlay sparkles, so that the two move together when this is changed.
constexpr glm::vec3 kSun{2.9f, 3.9f, 0.0f};
// One world unit is 100 logical pixels, and the camera looks at the screen's centre.
constexpr glm::vec2 kScreenCentre{960.0f, 540.0f};
constexpr float kPixelsPerUnit = 100.0f;

// ---- objects -----------------------------------------------------------------------------

SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, glm::vec3 position, glm::vec4 color,
                          int order, Transform* parent = nullptr) {
  // The name counts: clips address a child by it, as with "Propeller" and "Masked stripes", so a
  // renamed child needs its clip changed too.
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->color = color;
  renderer->orderInLayer = order;
  return renderer;
}

// The caller adds the tracks. A looping clip should end on the pose it began with, or it jumps as
// it starts over.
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
  mask->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
  mask->AddComponent<SpriteMask>()->sprite = Circle(128);
  SpriteRenderer* stripes = AddSprite("Masked stripes", Stripes(256), {0.0f, 0.0f, 0.0f}, glm::vec4(1.0f), 3,
                                      mask->transform());
  stripes->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  // The ring is made at the same size as the mask's circle and under the same parent, so it lies
  // on the rim. It is not masked itself, and order 4 puts it over the stripes at 3.
  AddSprite("Mask outline", Ring(128, 6.0f), {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.9f}, 4, mask->transform());

  auto spin = Clip("Spin", 6.0f, true);
  // A full turn and a slide out and back both end where they began, so the loop has no seam.
  spin->Rotation("Masked stripes", {{0.0f, {0, 0, 0}}, {6.0f, {0, 0, 360}}})
      .Position("Masked stripes", {{0.0f, {-0.4f, 0, 0}}, {3.0f, {0.4f, 0, 0}}, {6.0f, {-0.4f, 0, 0}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->State("Spin", spin);
  // The animator sits on the mask but its clip moves only the child, so the stripes slide behind a
  // hole that stays still.
  mask->AddComponent<Animator>()->controller = controller;
}

void BuildAnimatorDemo() {
  SpriteRenderer* star = AddSprite("Star", Star(160), kStar, {1.0f, 0.85f, 0.2f, 1.0f}, 5);
  auto* sparks = star->gameObject()->AddComponent<ParticleSystem>();
  // No steady stream: the sparks come from the Pulse clip's event alone.
  sparks->rateOverTime = 0.0f;
  sparks->startLifetime = {0.4f, 0.8f};
  sparks->startSpeed = {2.0f, 4.0f};
  sparks->startSize = {0.08f, 0.18f};
  sparks->spreadAngle = 180.0f;
  sparks->startColor = glm::vec4(1.0f, 0.95f, 0.6f, 1.0f);
  sparks->endAlpha = 0.0f;
  // Sparks in flight belong to the world, so the star's pulsing scale does not reach them.
  sparks->simulationSpace = ParticleSpace::World;
  sparks->orderInLayer = 6;

  auto pulse = Clip("Pulse", 1.2f, true);
  // An empty path is the animator's own object. Colour and scale come back to their first keys at
  // 1.2 s, and the event at 0.6 s throws the sparks just as the star is largest.
  pulse->Scale("", {{0.0f, {1, 1, 1}}, {0.6f, {1.3f, 1.3f, 1}}, {1.2f, {1, 1, 1}}})
      .Color("", {{0.0f, {1.0f, 0.85f, 0.2f, 1}}, {0.6f, {1.0f, 0.55f, 0.15f, 1}}, {1.2f, {1.0f, 0.85f, 0.2f, 1}}})
      .Event(0.6f, [](GameObject& o) {
        if (auto* p = o.GetComponent<ParticleSystem>()) p->Emit(12);
      });
  auto flash = Clip("Flash", 0.35f, false);
  // Starts white and large, and ends on Pulse's first colour and scale, so the change back does
  // not show. The turn of -72 degrees is a fifth of a circle, after which a star of five points
  // looks as it did before.
  flash->Color("", {{0.0f, {1, 1, 1, 1}}, {0.35f, {1.0f, 0.85f, 0.2f, 1}}})
      .Scale("", {{0.0f, {1.6f, 1.6f, 1}}, {0.35f, {1, 1, 1}}})
      .Rotation("", {{0.0f, {0, 0, 0}}, {0.35f, {0, 0, -72}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger("Flash").State("Pulse", pulse).State("Flash", flash);
  // The trigger leads into Flash, and once that clip has run its 0.35 s the star goes back to
  // pulsing.
  controller->OnTrigger("", "Flash", "Flash").AfterClip("Flash", "Pulse");
  star->gameObject()->AddComponent<Animator>()->controller = controller;
}

void BuildAirplane() {
  GameObject* plane = GameObject::Create("Airplane");
  plane->transform()->SetPosition(kPlane);
  auto* body = plane->AddComponent<SpriteRenderer>();
  body->sprite = Airplane(256, 128);
  body->orderInLayer = 5;
  // Made without a sprite: the Fly clip's frames supply it.
  SpriteRenderer* propeller =
      AddSprite("Propeller", nullptr, {1.25f, -0.05f, 0.0f}, glm::vec4(1.0f), 6, plane->transform());
  // Squeezed to about a third of its width, since the airplane is seen from the side and its
  // propeller nearly edge on.
  propeller->transform()->SetLocalScale({0.35f, 1.0f, 1.0f});

  auto* smoke = plane->AddComponent<ParticleSystem>();
  // Puffs stay where they were let out while the airplane rises and sinks, which is what bends the
  // trail. They leave to the left, as the nose points right.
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
  smoke->orderInLayer = 4;

  auto fly = Clip("Fly", 3.0f, true);
  // The clip writes the position outright, not as an offset, so its keys are built from kPlane: y
  // goes from -1.0 up to -0.4 and back.
  glm::vec3 lifted = kPlane + glm::vec3(0.0f, 0.6f, 0.0f);
  fly->Position("", {{0.0f, kPlane}, {1.5f, lifted}, {3.0f, kPlane}})
      .Rotation("", {{0.0f, {0, 0, -4}}, {1.5f, {0, 0, 6}}, {3.0f, {0, 0, -4}}})
      .Frames("Propeller", PropellerFrames(96), 16.0f);
  auto controller = std::make_shared<AnimatorController>();
  controller->State("Fly", fly);
  plane->AddComponent<Animator>()->controller = controller;
}

void BuildFountain() {
  GameObject* fountain = GameObject::Create("Fountain");
  fountain->transform()->SetPosition(kFountain);
  auto* p = fountain->AddComponent<ParticleSystem>();
  p->rateOverTime = 90.0f;
  p->startSpeed = {5.5f, 7.0f};
  p->startSize = {0.12f, 0.3f};
  p->startLifetime = {1.6f, 2.2f};
  p->gravityModifier = 0.6f;
  p->spreadAngle = 9.0f;
  p->endAlpha = 0.2f;
  // Drops already in the air keep to the world and would not follow the fountain if it were moved.
  p->simulationSpace = ParticleSpace::World;
  p->bursts.push_back({0.0f, 60, 1, 0.0f});
  p->duration = 3.0f;
  Gradient rainbow;
  rainbow.keys = {{0.0f, {1.0f, 0.3f, 0.3f, 1}}, {0.33f, {1.0f, 0.9f, 0.2f, 1}}, {0.66f, {0.3f, 0.9f, 0.5f, 1}},
                  {1.0f, {0.4f, 0.5f, 1.0f, 1}}};
  p->startColor = ParticleColor::Random(rainbow);
  p->orderInLayer = 7;

  // Sparkles on the overlay, placed in screen pixels like a particle system under a canvas:
  // the sun's glitter, over the world whatever the camera does.
  GameObject* sparkle = GameObject::Create("Overlay sparkles");
  // The sun at (2.9, 3.9) comes out at (1250, 930). The y axis is not flipped, so these pixels
  // count upwards, as the world does.
  glm::vec2 sunOnScreen = kScreenCentre + glm::vec2(kSun) * kPixelsPerUnit;
  sparkle->transform()->SetPosition({sunOnScreen.x, sunOnScreen.y, 0.0f});
  auto* s = sparkle->AddComponent<ParticleSystem>();
  // From here on speeds, sizes and the radius are in pixels: a sparkle of 8 to 20 matches 0.08 to
  // 0.2 in the world.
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

void OnClick(glm::vec2 pointer, glm::vec3 head, ParticleSystem* burst, AudioSource* speaker,
             const std::shared_ptr<AudioClip>& click) {
  // Comes before the widget check, so that a press sounds the same on a widget and off it.
  if (speaker) speaker->PlayOneShot(click);
  std::string where = "click at (" + std::to_string(static_cast<int>(std::lround(pointer.x))) + ", " +
                      std::to_string(static_cast<int>(std::lround(pointer.y))) + ")";
  // A press on a widget is the widget's to tell about.
  if (EventSystem::IsPointerOverUI()) {
    // Note keeps this out of the rows, where the widget's own line belongs.
    SandboxLog::Note(where + " on a widget");
    return;
  }
  SandboxLog::Post(where);
  if (burst) {
    // One system serves every click: it is moved and fired again, while older particles stay where
    // they were, being in world space.
    burst->transform()->SetPosition(head);
    burst->Emit(50);
  }
  // Looked up at each click, so a scene without the star, or a star without an animator, just
  // skips the flash.
  if (GameObject* star = GameObject::Find("Star"))
    if (auto* animator = star->GetComponent<Animator>()) animator->SetTrigger("Flash");
}

// The pointer's trail, and the click and burst on each press, run as a routine of the
// trail's line.
Routine FollowPointer(Ref<LineRenderer> line, Ref<ParticleSystem> burst, Ref<AudioSource> speaker) {
  // Fetched once before the loop and held by the routine, so a press does not load or synthesise
  // it again.
  std::shared_ptr<AudioClip> click = SandboxClick::Clip();
  constexpr float kFollow = 0.45f;
  // The routine outlives the call that started it, so it holds its objects through Refs. It ends
  // when the line is gone; the burst and the speaker are tested in OnClick.
  while (line) {
    Camera* camera = Camera::main();
    if (camera) {
      glm::vec2 pointer = Input::mousePosition();
      glm::vec3 head = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
      // The first point sits on the pointer itself, and the others trail after it.
      line->SetPosition(0, head);
      // Goes from head to tail, so each point chases a neighbour that has already moved this
      // frame. With the head at 10 and the rest at 0, the next three go to 4.5, 2.025 and about
      // 0.91, which draws the trail out. The share is taken per frame.
      for (int i = 1; i < line->positionCount(); ++i)
        line->SetPosition(i, Mathf::Lerp(line->GetPosition(i), line->GetPosition(i - 1), kFollow));
      if (Input::GetMouseButtonDown(0)) OnClick(pointer, head, burst.get(), speaker.get(), click);
    }
    co_await NextFrame();
  }
}

void BuildPointerTrail(AudioSource* speaker) {
  GameObject* burstObject = GameObject::Create("Click burst");
  auto* burst = burstObject->AddComponent<ParticleSystem>();
  // Idle until OnClick emits from it; with no rate either, nothing comes out between clicks.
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
  line->SetPositionCount(24);
  line->startWidth = 0.18f;
  line->endWidth = 0.02f;
  line->startColor = {1.0f, 1.0f, 1.0f, 0.95f};
  line->endColor = {0.6f, 0.85f, 1.0f, 0.0f};
  line->orderInLayer = 19;
  // Started once the line has its 24 points, since the routine walks as many as positionCount
  // gives.
  line->StartRoutine(FollowPointer(line, burst, speaker));
}

// The camera shakes through its shaker and hears through its listener.
CameraShaker* BuildCamera() {
  GameObject* cameraObject = Kit::MakeMainCamera({0.45f, 0.68f, 0.92f, 1.0f})->gameObject();
  cameraObject->AddComponent<AudioListener>();
  return cameraObject->AddComponent<CameraShaker>();
}

AudioSource* BuildSpeaker() {
  auto* speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  speaker->playOnAwake = false;
  // The panel's slider reads this as its opening value, so it starts at 80%.
  speaker->volume = 0.8f;
  speaker->outputAudioMixerGroup = Mixer::SFX();
  return speaker;
}

void BuildSandbox() {
  CameraShaker* shaker = BuildCamera();
  AudioSource* speaker = BuildSpeaker();

  // Order -10 is the lowest here, so the ground lies behind the rest; the sun at -5 is over it but
  // still behind the demos, which start at 0.
  SpriteRenderer* ground = AddSprite("Ground", RoundedSquare(64, 12.0f), {0.0f, -5.2f, 0.0f},
                                     {0.35f, 0.62f, 0.3f, 1.0f}, -10);
  ground->transform()->SetLocalScale({32.0f, 3.0f, 1.0f});
  SpriteRenderer* sun = AddSprite("Sun", Circle(128), kSun, {1.0f, 0.95f, 0.6f, 1.0f}, -5);
  sun->transform()->SetLocalScale({1.4f, 1.4f, 1.0f});

  BuildSortingDemo();
  BuildMaskDemo();
  BuildAnimatorDemo();
  BuildAirplane();
  BuildFountain();
  BuildPointerTrail(speaker);
  // Needs the speaker with its volume already set, as the slider copies it while being built.
  SandboxPanel::Build(speaker, shaker);
}

}  // namespace

void RegisterSandboxScene(Engine& engine) { engine.RegisterScene("sandbox", BuildSandbox); }
