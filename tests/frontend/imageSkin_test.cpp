// The equipped skin's picture on a thumbnail or the airplane: every one of the nine skins
// has its picture and thumbnail, "Space" keeps what is shown, the image wins over the
// renderer, a change in the hangar arrives within a physics step, and a mask takes the
// picture applied on creation.
#include "frontend/imageSkin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/kit/AssetCatalog.h"
#include "core/SavedProgress.h"
#include "effects/MaskSetter.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextureName.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

namespace {

const uint8_t kPixel[4] = {255, 255, 255, 255};

// A picture named as the asset at `path` would be.
std::shared_ptr<Sprite> Picture(const std::string& path) {
  return Sprites::FromPixels(TextureName(path), 1, 1, kPixel);
}

std::string Path(const std::string& skin, const std::string& tag) { return "PlayerSprites/" + skin + tag; }

class imageSkinTest : public EngineTest {
 protected:
  imageSkinTest() { Settings::UseInMemory(); }

  // An imageSkin with the eight pictures ending in `tag`, on an image, a renderer or both,
  // both showing the plain airplane's picture first.
  void Build(const std::string& tag, bool withImage, bool withRenderer) {
    std::string scene = "Scene " + std::to_string(++scenes);
    engine.RegisterScene(scene, [=, this] {
      GameObject* o = GameObject::Create("Thumbnail");
      if (withImage) {
        image = o->AddComponent<Image>();
        image->sprite = Picture(Path("Airplane", tag));
      }
      if (withRenderer) {
        renderer = GameObject::Create("Body")->AddComponent<SpriteRenderer>();
        renderer->sprite = Picture(Path("Airplane", tag));
      }
      skin = o->AddComponent<imageSkin>();
      skin->bodySprite = image;
      skin->spriteRend = renderer;
      skin->endThumbnailTag = tag;
      std::shared_ptr<Sprite>* slots[] = {&skin->airplane, &skin->hornet, &skin->viking, nullptr, &skin->feeshcycle,
                                          &skin->lander,   &skin->sub,    &skin->roomba, &skin->intercepter};
      for (size_t i = 0; i < AssetCatalog::Skins().size(); ++i) {
        if (slots[i]) *slots[i] = Picture(Path(AssetCatalog::Skins()[i], tag));
      }
      mask = GameObject::Create("Mask")->AddComponent<SpriteMask>();
      auto* setter = mask->gameObject()->AddComponent<MaskSetter>();
      setter->mask = mask;
      setter->skin = skin;
    });
    engine.LoadSceneNow(scene);
    Step();
  }

  static std::string Name(const std::shared_ptr<const Sprite>& s) { return s ? s->name : "(none)"; }

  Image* image = nullptr;
  SpriteRenderer* renderer = nullptr;
  imageSkin* skin = nullptr;
  int scenes = 0;
  SpriteMask* mask = nullptr;
};

TEST_F(imageSkinTest, EverySkinHasItsPictureAndThumbnailAndShowsThemExceptSpaceWhichKeepsThePicture) {
  ASSERT_EQ(AssetCatalog::Skins().size(), 9u);
  for (const std::string& s : AssetCatalog::Skins()) {
    EXPECT_TRUE(AssetCatalog::FindSprite(Path(s, ""))) << s;
    EXPECT_TRUE(AssetCatalog::FindSprite(Path(s, std::string(AssetCatalog::kThumbnailSuffix)))) << s;
    EXPECT_EQ(imageSkin::SkinIndex(s), &s - AssetCatalog::Skins().data()) << "the hangar's order";
  }
  for (const char* tag : {"Thumbnail", ""}) {  // the menu's thumbnails, the run's airplane
    for (const std::string& s : AssetCatalog::Skins()) {
      Settings::SetString(SavedProgress::kSkin, s);
      Build(tag, true, false);
      std::string expected = s == "Space" ? "Airplane" + std::string(tag) : s + tag;
      EXPECT_EQ(Name(image->sprite), expected) << s << " / '" << tag << "'";
      EXPECT_EQ(Name(mask->sprite), s == "Space" ? "(none)" : expected) << "the mask takes what was applied";
    }
  }
  EXPECT_EQ(imageSkin::SkinIndex("Airplane, "), -1);
}

TEST_F(imageSkinTest, TheImageWinsAndAHangarChangeArrivesWithinAPhysicsStep) {
  Settings::SetString(SavedProgress::kSkin, "Viking");
  Build("Thumbnail", true, true);
  EXPECT_EQ(Name(image->sprite), "VikingThumbnail");
  EXPECT_EQ(Name(renderer->sprite), "AirplaneThumbnail") << "the renderer is left alone beside an image";

  Settings::SetString(SavedProgress::kSkin, "Roomba");
  Step(2);  // a physics step every 0.02 s
  EXPECT_EQ(Name(image->sprite), "RoombaThumbnail");
  EXPECT_EQ(Name(skin->currentSprite), "RoombaThumbnail");

  Settings::SetString(SavedProgress::kSkin, "Space");  // no picture: what is shown stays
  Step(2);
  EXPECT_EQ(Name(image->sprite), "RoombaThumbnail");
  Settings::SetString(SavedProgress::kSkin, "Nonsense");
  Step(2);
  EXPECT_EQ(Name(image->sprite), "RoombaThumbnail");
}

TEST_F(imageSkinTest, ARendererAloneTakesThePictureAndNoTargetDoesNothing) {
  Settings::SetString(SavedProgress::kSkin, "Sub");
  Build("", false, true);
  EXPECT_EQ(Name(renderer->sprite), "Sub");
  Build("", false, false);
  EXPECT_EQ(Name(skin->currentSprite), "Sub");
  Step(3);
}

}  // namespace
