/*
 * Simulates and draws particles held in a packed pool, where the first count_ entries are alive.
 * Each Update runs Simulate, which ages and moves the live particles, then emits new ones from the
 * steady rate and the bursts while the system plays. New particles therefore first move in the
 * next step. Draw turns the live particles into sprite quads and changes none of them.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprites.h"

namespace {

constexpr float kGravity = 9.81f;
constexpr int kMaxPoolSize = 100000;

// Each system draws from its own generator, seeded differently for every system, so
// particles never shift the game's one seedable random sequence.
uint32_t NextSeed() {
  static uint32_t counter = 0x9e3779b9u;
  counter = counter * 1664525u + 1013904223u;
  // Xorshift never leaves zero, so the seed must not be zero; setting the low bit ensures that.
  return counter | 1u;
}

}  // namespace

void ParticleSystem::Awake() {
  seed_ = NextSeed();
  EnsurePool();
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RegisterDrawable(); }

void ParticleSystem::OnDisable() { UnregisterDrawable(); }

// Runs ahead of emission because maxParticles and bursts are public and may have changed.
// Shrinking the pool drops live particles past the new end; a changed number of bursts restarts
// the counts of all of them.
void ParticleSystem::EnsurePool() {
  size_t wanted = static_cast<size_t>(std::clamp(maxParticles, 0, kMaxPoolSize));
  if (pool_.size() != wanted) {
    pool_.resize(wanted);
    count_ = std::min(count_, static_cast<int>(wanted));
  }
  if (burstCyclesDone_.size() != bursts.size()) burstCyclesDone_.assign(bursts.size(), 0);
}

void ParticleSystem::Play() {
  EnsurePool();
  if (playing_) return;
  playing_ = true;
  finished_ = false;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) count_ = 0;
}

void ParticleSystem::Emit(int count) {
  EnsurePool();
  // Once the pool is full, the rest of the request is dropped.
  for (int i = 0; i < count && count_ < static_cast<int>(pool_.size()); ++i) EmitOne();
}

float ParticleSystem::Draw01() {
  // xorshift32: tiny, fast and good enough for scattering particles.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The top 24 bits fit a float exactly, and the largest result is 16777215 / 16777216, so 1 is
  // not reached.
  return static_cast<float>(seed_ >> 8) * (1.0f / 16777216.0f);
}

// Takes the slot at count_ without a check, so the caller must make sure there is room, as Emit
// does.
void ParticleSystem::EmitOne() {
  Particle& p = pool_[static_cast<size_t>(count_++)];
  float spread = (Draw01() * 2.0f - 1.0f) * spreadAngle * (Mathf::kPi / 180.0f);
  glm::vec2 dir = emitDirection;
  float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  dir = len > 1e-6f ? dir / len : glm::vec2(0.0f, 1.0f);
  float c = std::cos(spread), s = std::sin(spread);
  glm::vec3 localDir(dir.x * c - dir.y * s, dir.x * s + dir.y * c, 0.0f);
  glm::vec3 localOffset(0.0f);
  if (shapeRadius > 0.0f) {
    float angle = Draw01() * 2.0f * Mathf::kPi;
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
    // and that inner disc holds a quarter of the area.
    float r = shapeRadius * std::sqrt(Draw01());
    localOffset = glm::vec3(std::cos(angle) * r, std::sin(angle) * r, 0.0f);
  }
  float speed = DrawRange(startSpeed);
  if (simulationSpace == ParticleSpace::World) {
    const Transform* t = transform();
    glm::quat rotation = t->rotation();
    p.position = t->position() + rotation * localOffset;
    p.velocity = rotation * localDir * speed;
  } else {
    p.position = localOffset;
    p.velocity = localDir * speed;
  }
  // Draw divides by the lifetime, so it must stay above zero.
  p.lifetime = std::max(DrawRange(startLifetime), 1e-3f);
  p.age = 0.0f;
  p.size = DrawRange(startSize);
  p.rotation = DrawRange(startRotation);
  p.color = startColor.mode == ParticleColor::Mode::Constant ? startColor.color
                                                              : startColor.gradient.Evaluate(Draw01());
}

// Bursts that are due while emission is off are passed over, not saved for later.
void ParticleSystem::RunBursts(float upTo, bool emit) {
  for (size_t i = 0; i < bursts.size() && i < burstCyclesDone_.size(); ++i) {
    const ParticleBurst& b = bursts[i];
    int cycles = std::max(b.cycles, 1);
    while (burstCyclesDone_[i] < cycles) {
      // With time 1, interval 0.5 and 3 cycles the bursts fall at 1, 1.5 and 2; a long step that
      // passes several fires them together.
      float at = b.time + static_cast<float>(burstCyclesDone_[i]) * std::max(b.interval, 0.0f);
      if (at > upTo) break;
      if (emit) Emit(b.count);
      ++burstCyclesDone_[i];
    }
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  EnsurePool();
  if (dt < 0.0f) dt = 0.0f;

  // Age and move the live ones; the dead are swapped out so the live stay packed.
  glm::vec3 gravity(0.0f, -kGravity * gravityModifier * dt, 0.0f);
  // Local motion is turned with the object when drawn, so gravity is turned back first and still
  // pulls down in the world.
  if (simulationSpace == ParticleSpace::Local && gravityModifier != 0.0f)
    gravity = glm::inverse(transform()->rotation()) * gravity;
  for (int i = 0; i < count_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap and i stays put, because that one has not been aged
      // in this step yet.
      p = pool_[static_cast<size_t>(--count_)];
      continue;
    }
    p.velocity += gravity;
    p.position += p.velocity * dt;
    ++i;
  }

  // This comes after the movement, so particles of a stopped system still live out their time.
  if (!playing_) return;
  if (finished_) {
    // A system that does not loop plays on until its last particle is gone.
    if (count_ == 0) playing_ = false;
    return;
  }
  time_ += dt;
  if (emissionEnabled) {
    // The fraction carries over between steps: at 10 per second and dt 0.02 each step adds 0.2, so
    // one particle comes out about every fifth step.
    emitDebt_ += rateOverTime * dt;
    int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
  }
  // Must come before the wrap below, or bursts due in the last stretch of the cycle would be lost
  // when the counts are cleared.
  RunBursts(time_, emissionEnabled);
  if (time_ >= duration) {
    if (looping && duration > 0.0f) {
      // Keeps the overshoot: with duration 5, a time of 5.02 becomes 0.02, and the second
      // RunBursts fires what is due by then in the new cycle.
      time_ = std::fmod(time_, duration);
      std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
      RunBursts(time_, emissionEnabled);
    } else {
      time_ = duration;
      finished_ = true;
    }
  }
}

int ParticleSystem::sortingOrder() const {
  if (!screenSpace) return orderInLayer;
  // Ties go to the one enabled later, which a system placed under a canvas nearly always is.
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    // The nearest ancestor with an overlay drawable decides the order.
    for (const auto& c : t->gameObject()->components()) {
      const auto* d = dynamic_cast<const Drawable*>(c.get());
      if (d && d->drawSpace() == DrawSpace::ScreenOverlay) return d->sortingOrder();
    }
  }
  return orderInLayer;
}

void ParticleSystem::Draw(Graphics& graphics, const View& view) {
  if (count_ == 0) return;
  if (!sprite && !dot_) dot_ = Sprites::SoftDot();
  const Sprite* picture = sprite ? sprite.get() : dot_.get();
  if (!picture) return;
  const Transform* t = transform();
  bool local = simulationSpace == ParticleSpace::Local;
  glm::mat4 toWorld = local ? t->localToWorldMatrix() : glm::mat4(1.0f);
  float ppu = screenSpace ? 1.0f : view.pixelsPerUnit();
  // Screen-space systems read their positions as logical pixels; the view is the overlay.
  for (int i = 0; i < count_; ++i) {
    const Particle& p = pool_[static_cast<size_t>(i)];
    glm::vec3 world = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
    glm::vec2 center = screenSpace ? glm::vec2(world) : view.WorldToScreen(world);
    float life = p.age / p.lifetime;
    float half = 0.5f * p.size * ppu * (1.0f + (endSizeMultiplier - 1.0f) * life);
    if (half <= 0.0f) continue;
    glm::vec4 color = p.color;
    color.a *= 1.0f + (endAlpha - 1.0f) * life;
    if (color.a <= 0.0f) continue;
    // Half-width and half-height vectors; turning both rotates the quad about its centre.
    glm::vec2 ax(half, 0.0f), ay(0.0f, half);
    if (p.rotation != 0.0f) {
      float r = p.rotation * (Mathf::kPi / 180.0f);
      float c = std::cos(r), s = std::sin(r);
      ax = glm::vec2(c, s) * half;
      ay = glm::vec2(-s, c) * half;
    }
    const glm::vec2 corners[4] = {center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay};
    graphics.DrawSprite(*picture, corners, color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  }
}
