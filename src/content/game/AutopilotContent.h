#pragma once

class ScriptedInput;

// The stand-in player of a measured run: it plays the scene through `input`.
void BuildAutopilot(ScriptedInput* input);
