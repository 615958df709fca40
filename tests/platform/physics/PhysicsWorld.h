/*
 * Builds the small scenes that the physics tests run in: an engine, its physics system and a
 * runner, with helpers that create objects, attach colliders and recorders, and step frames.
 * Recorders made by Record share one log, which TakeLog hands over and empties, so a test compares
 * just the moments since its last call.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "TriggerRecorder.h"

// A headless engine with physics, no gravity unless asked, and frames of exactly one
// physics step, so that a count of frames is a count of steps.
struct PhysicsWorld {
  // Declared before physics and runner, because members are built in declaration order and both
  // initializers use the engine.
  Engine engine;
  PhysicsSystem* physics;
  HeadlessRunner runner;
  std::vector<std::string> log;

  explicit PhysicsWorld(glm::vec2 gravity = glm::vec2(0.0f))
      : physics(engine.AddSystem(std::make_unique<PhysicsSystem>(gravity))), runner(engine, 0.02) {}

  GameObject* Object(std::string name, glm::vec2 at) {
    GameObject* o = GameObject::Create(std::move(name));
    o->transform()->SetPosition({at.x, at.y, 0.0f});
    return o;
  }

  BoxCollider2D* Box(GameObject* o, glm::vec2 size, bool trigger) {
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }

  CircleCollider2D* Circle(GameObject* o, float radius, bool trigger) {
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = radius;
    circle->isTrigger = trigger;
    return circle;
  }

  TriggerRecorder* Record(GameObject* o, std::string label = "") {
    auto* r = o->AddComponent<TriggerRecorder>();
    // The recorder keeps a pointer into this struct, so the world must not move while recorders
    // are alive.
    r->log = &log;
    r->label = std::move(label);
    return r;
  }

  void Step(int frames = 1) { runner.Step(frames); }

  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
};
