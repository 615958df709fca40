#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"

// A fresh engine for each test, stepped headless at 1/60 s per frame with scripted input.
class EngineTest : public testing::Test {
 protected:
  EngineTest() : runner(engine) {}

  void Step(int frames = 1) { runner.Step(frames); }
  ScriptedInput& input() { return runner.input(); }

  Engine engine;
  HeadlessRunner runner;
};
