#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Drawable.h"
#include "platform/render/Gradient.h"

struct Sprite;

// A value drawn for each new particle: uniform in [min, max] (a constant when they match).
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  ParticleRange() = default;
  ParticleRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// A new particle's colour: one colour, or a random point of a gradient.
struct ParticleColor {
  enum class Mode : uint8_t { Constant, RandomFromGradient };
  Mode mode = Mode::Constant;
  glm::vec4 color{1.0f};
  Gradient gradient;

  ParticleColor() = default;
  ParticleColor(glm::vec4 c) : color(c) {}  // NOLINT
  static ParticleColor Random(Gradient g) {
    ParticleColor p;
    p.mode = Mode::RandomFromGradient;
    p.gradient = std::move(g);
    return p;
  }
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

enum class ParticleSpace : uint8_t {
  Local,  // particles move with the object
  World,  // particles stay where they were emitted
};

// Emits small sprites from a fixed pool: no allocation once it plays. Particles start at the
// object (within `shapeRadius`), fly along its local `emitDirection` spread by up to
// `spreadAngle` degrees either side, fall with `gravityModifier` × 9.81, shrink or grow to
// `endSizeMultiplier` and fade to `endAlpha` of their start colour over their lifetime.
// With `screenSpace`, the system is drawn over every camera with the object's position
// read as logical-screen pixels (a particle system on an overlay canvas); speeds and sizes
// are then in pixels too. Time follows the engine's time scale.
class ParticleSystem : public Component, public Drawable {
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;  // seconds of one cycle of emission
  ParticleRange startLifetime{5.0f};
  ParticleRange startSpeed{5.0f};
  ParticleRange startSize{1.0f};
  ParticleRange startRotation{0.0f};  // degrees
  ParticleColor startColor;
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool screenSpace = false;
  glm::vec2 emitDirection{0.0f, 1.0f};
  float spreadAngle = 25.0f;
  float shapeRadius = 0.0f;
  float endSizeMultiplier = 1.0f;
  float endAlpha = 1.0f;
  std::shared_ptr<Sprite> sprite;  // a soft dot when none
  int orderInLayer = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts emitting (from the beginning of a cycle when it was stopped).
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { count_ = 0; }
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  void SetStartSpeed(float speed) { startSpeed = ParticleRange(speed); }

  // True from Play until Stop; one that does not loop also stops once its cycle is over and
  // its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !finished_ && emissionEnabled; }
  int particleCount() const { return count_; }
  int capacity() const { return static_cast<int>(pool_.size()); }
  float time() const { return time_; }

  // Advances the simulation by `dt` seconds (the engine's frame calls this with frame time).
  void Simulate(float dt);

  DrawSpace drawSpace() const override { return screenSpace ? DrawSpace::ScreenOverlay : DrawSpace::World; }
  // In screen space under another overlay drawable (a canvas), its order, so the particles
  // show over it; otherwise orderInLayer.
  int sortingOrder() const override;
  void Draw(Graphics& graphics, const View& view) override;

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 color;
    float age;
    float lifetime;
    float size;
    float rotation;
  };

  void EnsurePool();
  void EmitOne();
  void RunBursts(float upTo, bool emit);
  float Draw01();
  float DrawRange(const ParticleRange& r) { return r.min + (r.max - r.min) * Draw01(); }

  std::vector<Particle> pool_;
  std::vector<int> burstCyclesDone_;
  int count_ = 0;
  bool playing_ = false;
  bool finished_ = false;  // a system that does not loop has emitted its one cycle
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  uint32_t seed_ = 0;
  std::shared_ptr<Sprite> dot_;
};
