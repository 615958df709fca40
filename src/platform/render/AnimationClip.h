#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class GameObject;
struct Sprite;

// What a track of a clip drives on its target object.
enum class AnimatedProperty : uint8_t {
  Position,     // local position (x, y, z)
  Scale,        // local scale (x, y, z)
  Rotation,     // local Euler angles in degrees (x, y, z)
  Color,        // the colour of the object's AnimatedVisual (r, g, b, a)
  Active,       // the object's own active flag (x > 0.5), stepped
  SpriteFrame,  // the sprite of the object's AnimatedVisual: frames[x], stepped
};

struct AnimationKey {
  float time = 0.0f;
  glm::vec4 value{0.0f};
};

// One property of one object over time. Continuous properties blend linearly between keys;
// activation and sprite frames step (the last key at or before the time holds).
struct AnimationTrack {
  std::string path;  // the target: "" is the animator's own object, "Wing/Tip" a descendant
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<AnimationKey> keys;                // in rising time
  std::vector<std::shared_ptr<Sprite>> frames;  // SpriteFrame only

  glm::vec4 Sample(float time) const;
};

// A call made when the clip's time reaches `time`; it gets the animator's object, so one
// clip shared by many copies of a template calls each copy's own components.
struct AnimationEvent {
  float time = 0.0f;
  std::function<void(GameObject&)> call;
};

// A short animation that content declares in code. Builders return the clip so calls chain.
struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in any order

  AnimationClip& Position(std::string path, std::vector<std::pair<float, glm::vec3>> keys);
  AnimationClip& Scale(std::string path, std::vector<std::pair<float, glm::vec3>> keys);
  AnimationClip& Rotation(std::string path, std::vector<std::pair<float, glm::vec3>> keys);
  AnimationClip& Color(std::string path, std::vector<std::pair<float, glm::vec4>> keys);
  AnimationClip& Active(std::string path, std::vector<std::pair<float, bool>> keys);
  // Steps through `frames` from time 0, `framesPerSecond` of them a second.
  AnimationClip& Frames(std::string path, std::vector<std::shared_ptr<Sprite>> frames, float framesPerSecond);
  AnimationClip& Event(float time, std::function<void(GameObject&)> call);
};
