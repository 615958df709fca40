#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/AnimationClip.h"

enum class AnimatorParameterType : uint8_t { Trigger, Bool, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0.0f;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : uint8_t {
  If,       // a trigger is set, or a bool is true
  IfNot,    // a bool is false
  Greater,  // a float is above the threshold
  Less,     // a float is below the threshold
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: the state holds still
  float speed = 1.0f;
};

// A move from one state to another when every condition holds (and, with an exit time, once
// the state has played that fraction of its clip). A transition with no condition waits for
// its exit time. Transitions switch at once, with no blending.
struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // in plays of the clip: 1 is its end
  bool canTransitionToSelf = true;  // for transitions from any state
};

// The states, transitions and parameters of an animator, declared by content in code and
// shared by every animator that uses them. The first state is the one an animator enters.
struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // tried in order; any-state ones first

  AnimatorController& Trigger(std::string name);
  AnimatorController& Bool(std::string name, bool initial = false);
  AnimatorController& Float(std::string name, float initial = 0.0f);
  AnimatorController& State(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  AnimatorController& Transition(AnimatorTransition transition);
  // Shorthands: on a trigger or bool, from `from` ("" for any state) to `to`.
  AnimatorController& OnTrigger(std::string from, std::string to, std::string trigger);
  AnimatorController& OnBool(std::string from, std::string to, std::string parameter, bool value);
  // When `from` has played through its clip.
  AnimatorController& AfterClip(std::string from, std::string to, float exitTime = 1.0f);

  int StateIndex(std::string_view name) const;
  int ParameterIndex(std::string_view name) const;
};
