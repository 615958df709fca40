#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprites.h"

// An engine with the renderer drawing into NullGraphics and a main camera at the origin that
// shows 100 pixels per world unit (the screen's centre is world (0, 0)).
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() : runner(engine) {
    graphics.recording = true;
    renderer = engine.AddSystem(std::make_unique<Renderer>(graphics));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera = cam->AddComponent<Camera>();
  }

  // A plain sprite of `width` × `height` pixels at 100 pixels per unit.
  std::shared_ptr<Sprite> MakeSprite(const std::string& name, int width = 100, int height = 100) {
    auto texture = graphics.CreateTexture(name, width, height, nullptr);
    return Sprites::FromTexture(texture);
  }

  // One frame with the draw calls of that frame only.
  void DrawFrame() {
    graphics.ResetCounts();
    runner.Step();
  }

  NullGraphics graphics;
  Engine engine;
  HeadlessRunner runner;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
};
