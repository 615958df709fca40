#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/AnimatorController.h"

class GameObject;

// Plays the states of a controller on its object and the objects below it. Each frame it
// advances the current state's clip (firing the events it passes), then tries the
// transitions, then writes the clip's values. Every trigger is looked at by exactly one such
// step: one that no transition takes then is cleared, so a trigger set every frame cannot
// fire a later transition by surprise. Enabling the animator starts again from the first
// state with the parameters at their initial values.
class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state at once, from the start of its clip.
  void Play(std::string_view stateName);
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  // Seconds into the current state.
  float stateTime() const { return time_; }

  // Advances by `dt` seconds; Update calls this with the frame time.
  void Step(float dt);

 private:
  struct Value {
    float number = 0.0f;
    bool flag = false;
  };
  struct BoundTransition {
    int from;  // -1: any state
    int to;
    const AnimatorTransition* source;
    std::vector<int> parameters;  // the condition's parameter, -1 when there is none
  };

  void Bind();
  int Parameter(std::string_view name, AnimatorParameterType type) const;
  bool Holds(const BoundTransition& t) const;
  bool TryTransitions();
  void Enter(int state);
  void FireEvents(float from, float to);
  void Apply();
  GameObject* Target(size_t track);
  const AnimationClip* clip() const;

  const AnimatorController* bound_ = nullptr;
  std::vector<Value> values_;
  std::vector<BoundTransition> transitions_;
  std::vector<Ref<GameObject>> targets_;  // per track of the current clip
  std::vector<bool> resolved_;
  int state_ = -1;
  float time_ = 0.0f;
  bool entered_ = false;  // events at time 0 of a state fire on its first step
};
