/*
 * Registers a scene that lays the asset catalog out as two scrolling strips side by side: a grid
 * of pictures and a column of sound buttons. Both builders take their strip from MakeScroller and
 * size it from the number of entries before filling it, so the scroll range is fixed once the
 * scene is built. The sound buttons share one audio source, so starting a clip stops the one
 * before it.
 */
#include "content/dev/GalleryScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/kit/AssetCatalog.h"
#include "content/kit/Kit.h"
#include "content/kit/Mixer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {

using Kit::Rgb;

constexpr float kCell = 200.0f;
constexpr int kColumns = 7;
constexpr float kSoundWidth = 430.0f;

// A scrolling window onto a tall content strip; returns the content.
RectTransform* MakeScroller(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size,
                            float contentHeight) {
  RectTransform* view = Kit::MakeRect(name, parent, glm::vec2(0, 1), position, size);
  auto* backdrop = view->gameObject()->AddComponent<Image>();
  backdrop->color = Rgb(0x101826, 0.9f);
  view->gameObject()->AddComponent<RectMask>();
  RectTransform* content = Kit::MakeRect(name + " Content", view->transform(), glm::vec2(0, 1), glm::vec2(0),
                                         glm::vec2(size.x, contentHeight));
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  scroll->content = content;
  scroll->horizontal = false;
  return content;
}

void BuildSprites(Transform* canvas) {
  const auto& sprites = AssetCatalog::Sprites();
  // Rounds up, so a part-filled last row still gets its height: 15 sprites give (15 + 6) / 7 = 3
  // rows, and an empty catalog gives 0.
  int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
  RectTransform* content = MakeScroller("Sprites", canvas, glm::vec2(20, -90), glm::vec2(kCell * kColumns + 20, 970),
                                        static_cast<float>(rows) * kCell + 20);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const AssetCatalog::Sprite& s = sprites[i];
    // The remainder is the column and the whole-number quotient the row: sprite 9 lands in column
    // 2 of row 1, at x = 410, y = -210.
    float x = 10.0f + static_cast<float>(i % kColumns) * kCell;
    float y = -10.0f - static_cast<float>(i / kColumns) * kCell;
    RectTransform* cell = Kit::MakeRect(s.path, content->transform(), glm::vec2(0, 1), glm::vec2(x, y),
                                        glm::vec2(kCell - 8, kCell - 8));
    cell->gameObject()->AddComponent<Image>()->color = Rgb(0x2a3a55, 0.9f);
    // A strip shows its first frame.
    auto frames = Kit::LoadStrip(s.path, std::max(1, s.frames));
    Image* picture = Kit::MakeImage("Picture", cell->transform(), "", glm::vec2(0.5f, 0.58f), glm::vec2(0),
                                    glm::vec2(kCell - 30, kCell - 60));
    // A strip with no frames leaves the sprite null; the cell and its label are made all the same,
    // so the grid keeps a place for it.
    picture->sprite = frames.empty() ? nullptr : frames[0];
    picture->type = Image::Type::Simple;
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // Drops the first folder: "Sprites/UiToggleOn" becomes "UiToggleOn". Without a slash, find
    // gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    std::string label = s.path.substr(s.path.find('/') + 1);
    if (s.frames > 1) label += " ×" + std::to_string(s.frames);
    Kit::MakeText("Name", cell->transform(), label, 20, glm::vec2(0.5f, 0), glm::vec2(0, 6), glm::vec2(kCell - 12, 40),
                  TextAlign::MiddleCenter, Rgb(0xdfe8ff), false);
  }
}

void BuildSounds(Transform* canvas, AudioSource* speaker) {
  std::vector<AssetCatalog::Clip> clips = AssetCatalog::Sounds();
  for (const auto& m : AssetCatalog::Music()) clips.push_back(m);
  // Buttons are 52 high in steps of 58, which leaves 6 between them; ten clips make a strip 600
  // high.
  RectTransform* content = MakeScroller("Sounds", canvas, glm::vec2(kCell * kColumns + 60, -90),
                                        glm::vec2(kSoundWidth, 970), static_cast<float>(clips.size()) * 58.0f + 20);
  // The handlers run long after this function returns, so they hold the speaker through a Ref and
  // test it at each click.
  Ref<AudioSource> out = speaker;
  for (size_t i = 0; i < clips.size(); ++i) {
    const std::string path = clips[i].path;
    std::string label = path.substr(path.find('/') + 1);
    Button* b = Kit::MakeButton(label, content->transform(), label, glm::vec2(0, 1),
                                glm::vec2(10, -10.0f - static_cast<float>(i) * 58.0f), glm::vec2(kSoundWidth - 40, 52),
                                [out, path] {
                                  if (!out) return;
                                  auto clip = AudioClip::Load(path);
                                  // The clip is loaded at the click, and checked before Stop: one
                                  // that fails to load leaves the current sound playing.
                                  if (!clip) return;
                                  out->Stop();
                                  out->clip = clip;
                                  out->Play();
                                });
    if (Text* t = b->gameObject()->GetComponentInChildren<Text>()) t->fontSize = 24;
  }
}

}  // namespace

void RegisterGalleryScene(Engine& engine) {
  engine.RegisterScene("gallery", [] {
    Kit::MakeMainCamera(Rgb(0x1c2840));
    GameObject* speakerObject = GameObject::Create("Speaker");
    auto* speaker = speakerObject->AddComponent<AudioSource>();
    // The source has no clip until a button gives it one, so it is not to start by itself.
    speaker->playOnAwake = false;
    speaker->outputAudioMixerGroup = Mixer::SFX();
    Canvas* canvas = Kit::MakeCanvas("Gallery", 0);
    Kit::MakeText("Title", canvas->transform(), "skyfray — every sprite and sound", 44, glm::vec2(0, 1),
                  glm::vec2(30, -20), glm::vec2(1400, 60), TextAlign::MiddleLeft);
    BuildSprites(canvas->transform());
    BuildSounds(canvas->transform(), speaker);
  });
}
