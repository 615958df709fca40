#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "shared/Sound.h"
#include "platform/render/Graphics.h"

class Button;
class Camera;
class Canvas;
class DataNode;
class GameObject;
class Image;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;
class Transform;
struct SoundData;

// The helpers content builds scenes with: sprites and sounds from the generated assets,
// and widgets laid out in logical-screen pixels.
namespace Kit {

// The orthographic view of every scene: 10.8 world units high on the 1920 × 1080 screen.
inline constexpr float kViewHalfHeight = 5.4f;
inline constexpr float kViewHalfWidth = kViewHalfHeight * 16.0f / 9.0f;

// Anchors of a widget, as fractions of its parent's rectangle.
inline const glm::vec2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f}, kBottomLeft{0.0f, 0.0f},
    kBottomRight{1.0f, 0.0f}, kCentre{0.5f, 0.5f};

// Colours written as 0xRRGGBB.
glm::vec4 Rgb(uint32_t rgb, float alpha = 1.0f);
glm::vec4 Colour(const DataNode& node);

std::shared_ptr<Sprite> LoadSprite(std::string_view resourcePath);
// The frames of a horizontal strip resource.
std::vector<std::shared_ptr<Sprite>> LoadStrip(std::string_view resourcePath, int frames);

// A sound record from "Sounds/<name>" clips (the variants).
Sound LoadSound(std::initializer_list<std::string_view> names, float volume = 1.0f, float spatialBlend = 0.0f);
Sound LoadSound(const std::vector<std::string>& names, float volume = 1.0f, float spatialBlend = 0.0f);
// The sound record a data file describes.
Sound LoadSound(const SoundData& data);
// A music loop from "Music/<name>".
Sound LoadMusic(std::string_view name, float volume);

// The scene's main camera, ten units back, clearing to `background`.
Camera* MakeMainCamera(glm::vec4 background);

// A world object with a sprite drawn at `order`.
SpriteRenderer* MakeSprite(std::string name, Transform* parent, std::string_view spritePath, glm::vec3 position,
                           int order, float scale = 1.0f);

// A screen-overlay canvas covering the logical screen.
Canvas* MakeCanvas(std::string name, int drawOrder);
// A rectangle under `parent`, anchored at `anchor` (0..1 of the parent), its pivot there too.
RectTransform* MakeRect(std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
Image* MakeImage(std::string name, Transform* parent, std::string_view spritePath, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, glm::vec4 color = glm::vec4(1.0f));
// A panel stretched over its parent, in a plain colour.
Image* MakeBackdrop(std::string name, Transform* parent, glm::vec4 color);
Text* MakeText(std::string name, Transform* parent, std::string text, float fontSize, glm::vec2 anchor,
               glm::vec2 position, glm::vec2 size, TextAlign align = TextAlign::MiddleCenter,
               glm::vec4 color = glm::vec4(1.0f), bool bold = true);
Button* MakeButton(std::string name, Transform* parent, std::string label, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, std::function<void()> onClick, bool green = false);
// A bar: track, fill and no handle; not draggable by the player.
Slider* MakeBar(std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                glm::vec4 fillColor, Image** fillOut = nullptr);

}  // namespace Kit
