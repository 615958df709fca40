/*
 * Builds scene objects, widgets and sound records from plain arguments, so that callers need not
 * wire up components themselves. MakeRect places the anchored widgets: MakeImage and MakeText add
 * their component to the object it creates, and MakeButton and MakeBar are put together from
 * those. The makers hand back a raw pointer to the main component, through which the caller can go
 * on adjusting the object. Sound loaders pick the mixer group as they fill the record.
 */
#include "content/kit/Kit.h"

#include "content/kit/DataNode.h"
#include "content/kit/Mixer.h"
#include "content/kit/SoundData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Kit {

// 0xff8000 gives (1, 0.502, 0); the top eight bits are ignored, as alpha comes separately.
glm::vec4 Rgb(uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

glm::vec4 Colour(const DataNode& node) {
  auto c = node.Colour();
  return {c[0], c[1], c[2], c[3]};
}

// The 100 here and in LoadStrip repeats AssetCatalog::kPixelsPerUnit. Change them together, or
// worldWidth() no longer agrees with the size drawn.
std::shared_ptr<Sprite> LoadSprite(std::string_view resourcePath) { return Sprites::Load(resourcePath, 100.0f); }

std::vector<std::shared_ptr<Sprite>> LoadStrip(std::string_view resourcePath, int frames) {
  return Sprites::LoadStrip(resourcePath, frames, 100.0f);
}

Sound LoadSound(const std::vector<std::string>& names, float volume, float spatialBlend) {
  Sound s;
  for (const std::string& n : names) {
    // A clip that does not load is left out, so the record can hold fewer variants than names, or
    // none.
    if (auto clip = AudioClip::Load("Sounds/" + n)) s.sounds.push_back(std::move(clip));
  }
  s.volume = volume;
  s.spatialBlend = spatialBlend;
  s.AudioMixer = Mixer::SFX();
  return s;
}

Sound LoadSound(std::initializer_list<std::string_view> names, float volume, float spatialBlend) {
  std::vector<std::string> list;
  for (std::string_view n : names) list.emplace_back(n);
  return LoadSound(list, volume, spatialBlend);
}

Sound LoadSound(const SoundData& data) {
  Sound s = LoadSound(data.clips, data.volume, data.spatialBlend);
  // The overload called above routes every record to SFX, so a music record is moved to its group
  // afterwards.
  if (data.music) s.AudioMixer = Mixer::Music();
  return s;
}

Sound LoadMusic(std::string_view name, float volume) {
  Sound s;
  if (auto clip = AudioClip::Load("Music/" + std::string(name))) s.sounds.push_back(std::move(clip));
  s.volume = volume;
  s.AudioMixer = Mixer::Music();
  return s;
}

Camera* MakeMainCamera(glm::vec4 background) {
  GameObject* o = GameObject::Create("Main Camera");
  o->tag = "MainCamera";
  o->transform()->SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
  auto* camera = o->AddComponent<Camera>();
  // Half the visible height: 5.4 units up and down make 10.8, which is 1080 pixels at 100 to the
  // unit.
  camera->orthographicSize = kViewHalfHeight;
  camera->backgroundColor = background;
  return camera;
}

SpriteRenderer* MakeSprite(std::string name, Transform* parent, std::string_view spritePath, glm::vec3 position,
                           int order, float scale) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->transform()->SetLocalPosition(position);
  o->transform()->SetLocalScale(glm::vec3(scale));
  auto* r = o->AddComponent<SpriteRenderer>();
  // An empty path leaves the sprite unset, for a caller that assigns its own later.
  if (!spritePath.empty()) r->sprite = LoadSprite(spritePath);
  r->orderInLayer = order;
  return r;
}

Canvas* MakeCanvas(std::string name, int drawOrder) {
  GameObject* o = GameObject::Create(std::move(name));
  auto* canvas = o->AddComponent<Canvas>();
  canvas->drawOrder = drawOrder;
  o->AddComponent<RectTransform>()->Stretch();
  return canvas;
}

RectTransform* MakeRect(std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->SetAnchor(anchor);
  // With the pivot on the anchor, position is the gap between matching points of widget and
  // parent. At kTopRight, (-20, -20) keeps the widget 20 pixels inside that corner whatever its
  // size.
  rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  return rect;
}

Image* MakeImage(std::string name, Transform* parent, std::string_view spritePath, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, glm::vec4 color) {
  RectTransform* rect = MakeRect(std::move(name), parent, anchor, position, size);
  auto* image = rect->gameObject()->AddComponent<Image>();
  if (!spritePath.empty()) image->sprite = LoadSprite(spritePath);
  // A border marks a nine-slice picture, whose edges keep their size when stretched; the sprite is
  // tested first because it may be null.
  if (image->sprite && image->sprite->border != glm::vec4(0.0f)) image->type = Image::Type::Sliced;
  image->color = color;
  return image;
}

Image* MakeBackdrop(std::string name, Transform* parent, glm::vec4 color) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->AddComponent<RectTransform>()->Stretch();
  auto* image = o->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* MakeText(std::string name, Transform* parent, std::string text, float fontSize, glm::vec2 anchor,
               glm::vec2 position, glm::vec2 size, TextAlign align, glm::vec4 color, bool bold) {
  RectTransform* rect = MakeRect(std::move(name), parent, anchor, position, size);
  auto* t = rect->gameObject()->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->alignment = align;
  t->color = color;
  t->bold = bold;
  // Text takes no pointer hits, so a label does not come between the pointer and the button face
  // under it.
  t->raycastTarget = false;
  return t;
}

Button* MakeButton(std::string name, Transform* parent, std::string label, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, std::function<void()> onClick, bool green) {
  // name is copied here, not moved, because the label's name is built from it below.
  Image* face = MakeImage(name, parent, green ? "Sprites/UiButtonGreen" : "Sprites/UiButton", anchor, position, size);
  auto* button = face->gameObject()->AddComponent<Button>();
  button->targetGraphic = face;
  // An empty function is not added, since calling an empty std::function throws.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  if (!label.empty()) {
    // The type size follows the height: a button 100 pixels tall gets a label of size 42.
    MakeText(name + " Label", face->transform(), std::move(label), size.y * 0.42f, glm::vec2(0.5f), glm::vec2(0.0f),
             size, TextAlign::MiddleCenter, Rgb(0xffffff));
  }
  return button;
}

// Nests three objects: the track, which carries the Slider, a fill area stretched over it, and the
// fill, whose rectangle is handed to the slider. The area gives the fill a parent of its own,
// apart from the track's picture.
Slider* MakeBar(std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                glm::vec4 fillColor, Image** fillOut) {
  Image* track = MakeImage(name, parent, "Sprites/UiSliderTrack", anchor, position, size, Rgb(0x1b2433, 0.85f));
  track->raycastTarget = false;
  GameObject* area = GameObject::Create(name + " Fill Area", track->transform());
  area->AddComponent<RectTransform>()->Stretch();
  GameObject* fillObject = GameObject::Create(name + " Fill", area->transform());
  auto* fillRect = fillObject->AddComponent<RectTransform>();
  fillRect->Stretch();
  auto* fill = fillObject->AddComponent<Image>();
  fill->sprite = LoadSprite("Sprites/UiSliderFill");
  if (fill->sprite && fill->sprite->border != glm::vec4(0.0f)) fill->type = Image::Type::Sliced;
  fill->color = fillColor;
  fill->raycastTarget = false;
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->fillRect = fillRect;
  // Together with the raycast flags turned off above, this leaves the bar a pure display whose
  // value only code sets.
  slider->interactable = false;
  // Optional, for callers that need the fill image itself, for instance to recolour it.
  if (fillOut) *fillOut = fill;
  return slider;
}

}  // namespace Kit
