/*
 * Collects parameters, states and transitions in declared order and finds them again by name. The
 * builders only append and do not check names, so a transition may be declared before the states
 * it refers to; the animator resolves the names when it binds. Positions matter, because the
 * animator works with indices and enters state 0 first.
 */
#include "platform/render/AnimatorController.h"

AnimatorController& AnimatorController::Trigger(std::string name) {
  parameters.push_back({std::move(name), AnimatorParameterType::Trigger});
  return *this;
}

AnimatorController& AnimatorController::Bool(std::string name, bool initial) {
  parameters.push_back({std::move(name), AnimatorParameterType::Bool, 0.0f, initial});
  return *this;
}

AnimatorController& AnimatorController::Float(std::string name, float initial) {
  parameters.push_back({std::move(name), AnimatorParameterType::Float, initial, false});
  return *this;
}

AnimatorController& AnimatorController::State(std::string name, std::shared_ptr<const AnimationClip> clip,
                                              float speed) {
  states.push_back({std::move(name), std::move(clip), speed});
  return *this;
}

AnimatorController& AnimatorController::Transition(AnimatorTransition transition) {
  transitions.push_back(std::move(transition));
  return *this;
}

// Leaves hasExitTime off, so the trigger can act at any point of the clip. With an empty `from`,
// the trigger also restarts `to` when it is already playing.
AnimatorController& AnimatorController::OnTrigger(std::string from, std::string to, std::string trigger) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back({std::move(trigger), AnimatorConditionMode::If});
  return Transition(std::move(t));
}

AnimatorController& AnimatorController::OnBool(std::string from, std::string to, std::string parameter, bool value) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back({std::move(parameter), value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot});
  return Transition(std::move(t));
}

// Adds no condition, so time alone decides: an exit time of 0.5 on a clip of 2 seconds leaves
// after 1 second of clip time.
AnimatorController& AnimatorController::AfterClip(std::string from, std::string to, float exitTime) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return Transition(std::move(t));
}

// Exact match. With duplicate names the first one wins, and an unknown name gives -1.
int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}
