#include "content/menu/MenuWidgets.h"

#include <string>

#include "content/kit/AssetCatalog.h"
#include "content/kit/Kit.h"
#include "content/menu/MenuPanels.h"
#include "core/SavedProgress.h"
#include "effects/MouseOverDetector.h"
#include "frontend/Cheat.h"
#include "frontend/Menu.h"
#include "frontend/RandomWords.h"
#include "frontend/SavedText.h"
#include "frontend/imageSkin.h"
#include "frontend/notificationManager.h"
#include "frontend/tugle.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using Kit::kCentre;
using Kit::Rgb;

void BuildCoins(Canvas* canvas) {
  Kit::MakeImage("Coin Icon", canvas->transform(), "Sprites/Coin", Kit::kTopRight, glm::vec2(-40, -36),
                 glm::vec2(64, 64));
  // Wide enough for six figures, and no wider: the notification banner runs up to its left.
  Text* label = Kit::MakeText("Coins", canvas->transform(), "", 52, Kit::kTopRight, glm::vec2(-120, -30),
                              glm::vec2(280, 76), TextAlign::MiddleRight, Rgb(0xffe07a));
  auto* saved = label->gameObject()->AddComponent<SavedText>();
  saved->playerPrefName = SavedProgress::kCoins;
  saved->type = PlayerPrefType::Int;
  saved->text = label;
}

void BuildTips(Transform* main) {
  Text* tip = Kit::MakeText("Tip", main, "", 34, kCentre, glm::vec2(0, 180), glm::vec2(1600, 60),
                            TextAlign::MiddleCenter, Rgb(0xc8d6ea), false);
  GameObject* holder = GameObject::Create("Tips", main);
  auto* words = holder->AddComponent<RandomWords>();
  words->text = tip;
  words->fadeLength = 4.0f;
  words->randomWords = {"Rescued parachuters pay for upgrades.",
                        "Kills in quick succession build a streak worth coins.",
                        "The cannon goes through anything in one shot.",
                        "Shields soak up one ram.",
                        "Nitro makes the whole world hurry."};
  Kit::MakeButton("Tip Button", main, "PILOT TIP", Kit::kTopLeft, glm::vec2(40, -40), glm::vec2(300, 80),
                  [ref = Ref<RandomWords>(words)] {
                    if (ref) ref->GenerateWord();
                  });
}

// The switch for the selected card's wobble; it takes effect the next time the menu opens.
void BuildMotionToggle(Transform* about) {
  Image* face = Kit::MakeImage("Menu Motion", about, "Sprites/UiToggleOff", kCentre, glm::vec2(150, -80),
                               glm::vec2(112, 56));
  Image* on = Kit::MakeImage("Menu Motion On", face->transform(), "Sprites/UiToggleOn", kCentre, glm::vec2(0),
                             glm::vec2(112, 56));
  on->raycastTarget = false;
  Kit::MakeText("Menu Motion Label", about, "Menu motion", 40, kCentre, glm::vec2(-110, -80), glm::vec2(360, 60),
                TextAlign::MiddleRight, Rgb(0xe8eef8), false);
  auto* toggle = face->gameObject()->AddComponent<Toggle>();
  toggle->targetGraphic = face;
  toggle->graphic = on;
  auto* binding = face->gameObject()->AddComponent<tugle>();
  binding->nu = SavedProgress::kMenuPhysics;
  toggle->onValueChanged.AddListener([ref = Ref<tugle>(binding)](bool value) {
    if (ref) ref->SetInt(value);
  });
}

// Nearly invisible in the corner of the about panel: a player who knows the code finds it.
void BuildCheatField(Transform* about) {
  Image* face = Kit::MakeImage("Code", about, "", Kit::kBottomRight, glm::vec2(-30, 30), glm::vec2(320, 60),
                               Rgb(0xffffff, 0.04f));
  auto* field = face->gameObject()->AddComponent<InputField>();
  field->targetGraphic = face;
  field->characterLimit = 32;
  field->textComponent = Kit::MakeText("Code Text", face->transform(), "", 30, kCentre, glm::vec2(0),
                                       glm::vec2(300, 50), TextAlign::MiddleLeft, Rgb(0xffffff, 0.5f), false);
  auto* cheat = face->gameObject()->AddComponent<Cheat>();
  cheat->yo = field;
  field->onEndEdit.AddListener([ref = Ref<Cheat>(cheat)](const std::string&) {
    if (ref) ref->Check();
  });
}

// The equipped airplane beside the main buttons, following the hangar's choice; a hint
// shows while the pointer is over it.
void BuildPilotThumbnail(Transform* main) {
  Image* frame = Kit::MakeImage("Pilot Frame", main, "Sprites/UiPanelDark", kCentre, glm::vec2(-600, -60),
                                glm::vec2(300, 300));
  Image* picture = Kit::MakeImage("Pilot Thumbnail", frame->transform(), "", kCentre, glm::vec2(0, 10),
                                  glm::vec2(230, 230));
  FollowSkinThumbnail(picture);
  Text* hint = Kit::MakeText("Pilot Hint", frame->transform(), "Your airplane: skins are in the hangar", 28,
                             kCentre, glm::vec2(0, -180), glm::vec2(460, 50), TextAlign::MiddleCenter, Rgb(0xc8d6ea),
                             false);
  hint->raycastTarget = false;
  frame->gameObject()->AddComponent<MouseOverDetector>()->enabler = hint->gameObject();
  hint->gameObject()->SetActive(false);
}

std::string ThumbnailOf(const std::string& skin) {
  return "PlayerSprites/" + skin + std::string(AssetCatalog::kThumbnailSuffix);
}

}  // namespace

imageSkin* FollowSkinThumbnail(Image* picture) {
  // "Space" has no thumbnail of its own and a stored name may be damaged: both start from
  // the first airplane, which the skin then replaces where it has a picture.
  std::string stored = Settings::GetString(SavedProgress::kSkin, "Airplane");
  std::string shown = AssetCatalog::FindSprite(ThumbnailOf(stored)) ? ThumbnailOf(stored) : ThumbnailOf("Airplane");
  picture->sprite = Kit::LoadSprite(shown);
  auto* skin = picture->gameObject()->AddComponent<imageSkin>();
  skin->bodySprite = picture;
  skin->endThumbnailTag = std::string(AssetCatalog::kThumbnailSuffix);
  skin->airplane = Kit::LoadSprite(ThumbnailOf("Airplane"));
  skin->hornet = Kit::LoadSprite(ThumbnailOf("Hornet"));
  skin->viking = Kit::LoadSprite(ThumbnailOf("Viking"));
  skin->feeshcycle = Kit::LoadSprite(ThumbnailOf("Feeshcycle"));
  skin->lander = Kit::LoadSprite(ThumbnailOf("Lander"));
  skin->sub = Kit::LoadSprite(ThumbnailOf("Sub"));
  skin->roomba = Kit::LoadSprite(ThumbnailOf("Roomba"));
  skin->intercepter = Kit::LoadSprite(ThumbnailOf("Intercepter"));
  return skin;
}

// Along the top edge, clear of the coins, the hangar's title and every card, so an unlock or
// an equip never lands on a world's picture or a price. It takes no press: whatever lies
// under it stays usable while it shows.
void BuildNotifications(Canvas* canvas) {
  GameObject* o = GameObject::Create("Notifications", canvas->transform());
  // A rectangle over the whole screen, or the message would anchor to the canvas's centre.
  o->AddComponent<RectTransform>()->Stretch();
  auto* manager = o->AddComponent<notificationManager>();
  // One line, long enough for the longest joke: a second line would run into the titles.
  manager->text = Kit::MakeText("Message", o->transform(), "", 40, Kit::kTop, glm::vec2(0, -14), glm::vec2(1100, 64),
                                TextAlign::MiddleCenter, Rgb(0x7dffa1));
  manager->text->wrap = false;
  manager->text->outlineWidth = 3.0f;
  manager->text->raycastTarget = false;
}

void BuildMenuWidgets(Canvas* canvas, const MenuPanels& panels, Menu*) {
  BuildCoins(canvas);
  BuildTips(panels.main);
  BuildPilotThumbnail(panels.main);
  BuildMotionToggle(panels.about);
  BuildCheatField(panels.about);
}
