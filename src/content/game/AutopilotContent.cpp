/*
 * Adds an Autopilot object driving the given input, or nothing when that is null.
 */
#include "content/game/AutopilotContent.h"

#include "core/Autopilot.h"
#include "platform/engine/GameObject.h"

void BuildAutopilot(ScriptedInput* input) {
  if (!input) return;
  GameObject::Create("Autopilot")->AddComponent<Autopilot>()->input = input;
}
