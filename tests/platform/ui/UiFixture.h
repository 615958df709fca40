#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Graphics that keeps what it is asked to draw, in order. Text measures 0.5 × size per byte
// wide and size high.
class RecordingGraphics : public Graphics {
 public:
  struct Call {
    std::string kind;  // "sprite", "polygon", "rect", "text", "clip", "unclip"
    std::string what;  // sprite name or text
    ScreenRect box;    // bounds of the corners, the rect, the text box or the clip
    glm::vec4 color{0.0f};
    glm::vec4 uv{0.0f};
    TextStyle style;
  };
  std::vector<Call> calls;

  void DrawSprite(const Sprite& sprite, const glm::vec2 corners[4], glm::vec4 color, glm::vec4 uv) override {
    calls.push_back({"sprite", sprite.name, Bounds(corners, 4), color, uv, {}});
  }
  void FillPolygon(const glm::vec2* points, int count, glm::vec4 color) override {
    calls.push_back({"polygon", "", Bounds(points, count), color, {}, {}});
  }
  void FillRect(const ScreenRect& rect, glm::vec4 color) override { calls.push_back({"rect", "", rect, color, {}, {}}); }
  void DrawText(std::string_view utf8, const TextStyle& style, const ScreenRect& box, glm::vec4 color) override {
    calls.push_back({"text", std::string(utf8), box, color, {}, style});
  }
  glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style) override {
    return {0.5f * style.size * static_cast<float>(utf8.size()), style.size};
  }
  void PushClip(const ScreenRect& rect) override { calls.push_back({"clip", "", rect, {}, {}, {}}); }
  void PopClip() override { calls.push_back({"unclip", "", {}, {}, {}, {}}); }
  void Clear(glm::vec4) override {}
  std::shared_ptr<Texture> LoadTexture(std::string_view) override { return nullptr; }
  std::shared_ptr<Texture> CreateTexture(std::string name, int width, int height, const uint8_t*) override {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    return t;
  }

 private:
  static ScreenRect Bounds(const glm::vec2* p, int n) {
    glm::vec2 lo = p[0], hi = p[0];
    for (int i = 1; i < n; ++i) {
      lo = glm::min(lo, p[i]);
      hi = glm::max(hi, p[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

// An engine with an event system and one overlay canvas; widgets are built on it with
// Make() and driven frame by frame through the scripted pointer.
class UiTest : public ::testing::Test {
 protected:
  Engine engine;
  HeadlessRunner runner{engine};
  EventSystem* events = EventSystem::Install(engine);
  Canvas* canvas = nullptr;

  void SetUp() override { canvas = GameObject::Create("Canvas")->AddComponent<Canvas>(); }

  // A rectangle under `parent` (the canvas when null), anchored at one point.
  RectTransform* Make(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent ? parent : canvas->transform());
    auto* rt = object->AddComponent<RectTransform>();
    rt->SetAnchor(anchor);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
  }
  // A plain image at a screen centre point with a size.
  Image* MakeImage(const std::string& name, glm::vec2 centre, glm::vec2 size, Transform* parent = nullptr) {
    RectTransform* rt = Make(name, glm::vec2(0.5f), centre - glm::vec2(960.0f, 540.0f), size, parent);
    return rt->gameObject()->AddComponent<Image>();
  }
  template <class T>
  T* Add(Image* image) {
    return image->gameObject()->AddComponent<T>();
  }

  void MoveTo(glm::vec2 p) {
    runner.input().MoveTo(p);
    runner.Step();
  }
  void Press(glm::vec2 p) {
    runner.input().MoveTo(p);
    runner.input().Press();
    runner.Step();
  }
  void Release(glm::vec2 p) {
    runner.input().MoveTo(p);
    runner.input().Release();
    runner.Step();
  }
  void Click(glm::vec2 p) {
    Press(p);
    Release(p);
  }
  ScreenRect ScreenRectOf(const RectTransform* rt) {
    Canvas::ForceUpdateCanvases();
    ScreenQuad quad;
    EXPECT_TRUE(rt->GetScreenQuad(quad));
    return quad.Bounds();
  }
};
