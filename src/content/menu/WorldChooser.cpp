/*
 * Builds the world chooser as a full backdrop parked below the screen and hands its parts to the
 * Menu. A table of entries becomes a horizontal strip of cards; the arrows ask the Menu to move
 * the strip by one spacing, and a press on a card passes that entry to the Menu. The details box,
 * status texts and nickname field start out empty and are reached through the Menu's fields. An
 * Animator on the backdrop slides the whole chooser in and out on the "ChooseWorld" bool.
 */
#include "content/menu/WorldChooser.h"

#include <memory>
#include <string>

#include "content/kit/Kit.h"
#include "core/SavedProgress.h"
#include "effects/uiSine.h"
#include "frontend/Menu.h"
#include "frontend/objectInSlider.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Kit::kCentre;
using Kit::Rgb;

constexpr float kSpacing = 600.0f;  // between entries; one step of the arrows
// Has to be further down than the canvas is high, or the top of the closed chooser would show at
// the bottom of the screen.
constexpr float kClosedY = -1200.0f;
constexpr float kSlideSeconds = 0.35f;

// One row of the table below. The pointers refer to string literals, so they stay valid for the
// whole run.
struct EntryLook {
  const char* worldName;  // as the unlock and completion lists hold it
  const char* card;
  const char* difficulty;
  const char* gun;
  const char* epicness;
};

// The order here is the order on the strip, from left to right, and must match the `slots` array
// in BuildEntries. A new row needs a slot there too, because the loop counts these rows and
// indexes the slots with the same number.
constexpr EntryLook kEntries[] = {
    {"Central Park", "Sprites/WorldCardOverworld", "Easy", "Pistol", "A walk in the park"},
    {"Atlantis", "Sprites/WorldCardAtlantis", "Medium", "Minigun", "Soggy"},
    {"Overearth", "Sprites/WorldCardOverearth", "Hard", "Minigun", "Out of this world"},
    {"Russia", "Sprites/WorldCardRussia", "Very hard", "Cannon", "Maximum"},
    {"FFA", "Sprites/WorldCardFFA", "Other pilots", "Any", "Online"},
};

// Closed below the screen; opening slides it up, closing slides it back down.
std::shared_ptr<AnimatorController> ChooserController() {
  // A single key makes a constant pose, so the length hardly matters; it is just kept above zero.
  auto hold = [](const char* name, float y) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 0.01f;
    clip->Position("", {{0.0f, glm::vec3(0, y, 0)}});
    return clip;
  };
  // Both keys sit on poses that the hold clips use, so the chooser doesn't jump when one state
  // hands over to the next.
  auto slide = [](const char* name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = kSlideSeconds;
    clip->Position("", {{0.0f, glm::vec3(0, from, 0)}, {kSlideSeconds, glm::vec3(0, to, 0)}});
    return clip;
  };
  auto c = std::make_shared<AnimatorController>();
  // The bool is looked at just in the two resting states. If it goes false 0.1 s into Opening, the
  // slide still runs its full 0.35 s to Open and then turns into Closing, so the chooser can't
  // jump back halfway. The same holds for true during Closing.
  c->Bool("ChooseWorld")
      .State("Closed", hold("Closed", kClosedY))
      .State("Opening", slide("Opening", kClosedY, 0.0f))
      .State("Open", hold("Open", 0.0f))
      .State("Closing", slide("Closing", 0.0f, kClosedY))
      .OnBool("Closed", "Opening", "ChooseWorld", true)
      .AfterClip("Opening", "Open")
      .OnBool("Open", "Closing", "ChooseWorld", false)
      .AfterClip("Closing", "Closed");
  return c;
}

// The entry's root keeps its place on the strip, while the card, its name and its badges hang
// below it and can turn without shifting that place.
objectInSlider* BuildEntry(Transform* strip, Menu* menu, const EntryLook& look, float x, bool wobble) {
  RectTransform* root = Kit::MakeRect(std::string("Entry ") + look.worldName, strip, kCentre, glm::vec2(x, 0),
                                      glm::vec2(480, 300));
  auto* entry = root->gameObject()->AddComponent<objectInSlider>();
  entry->worldName = look.worldName;
  entry->difficulty = look.difficulty;
  entry->recommendedGun = look.gun;
  entry->epicness = look.epicness;
  // Half a step, 300: the point midway between this entry and its neighbour.
  entry->middleOffset = kSpacing / 2.0f;
  Image* card = Kit::MakeImage("Card", root->transform(), look.card, kCentre, glm::vec2(0), glm::vec2(480, 300));
  auto* button = card->gameObject()->AddComponent<Button>();
  button->targetGraphic = card;
  // The press carries the entry itself, so one Menu method serves every card. Both Refs are tested
  // because the Menu and the entry are separate objects.
  button->onClick.AddListener([ref = Ref<Menu>(menu), self = Ref<objectInSlider>(entry)] {
    if (ref && self) ref->EntryPressed(self.get());
  });
  // Without the wobble there is no uiSine and `sin` is left unassigned, so code that uses it has
  // to check it first.
  if (wobble) {
    auto* sin = card->gameObject()->AddComponent<uiSine>();
    sin->rotationItensity = 2.0f;
    sin->rotationFrequency = 2.0f;
    entry->sin = sin;
  }
  Kit::MakeText("Name", card->transform(), look.worldName, 44, glm::vec2(0.5f, 0.0f), glm::vec2(0, -44),
                glm::vec2(480, 60), TextAlign::MiddleCenter, Rgb(0xffffff));
  // Both badges are built visible. Whether they show is settled later, through the entry's
  // `locked` and `completed` fields.
  entry->locked = Kit::MakeImage("Locked", card->transform(), "Sprites/BadgeLock", kCentre, glm::vec2(0),
                                 glm::vec2(120, 120))->gameObject();
  entry->completed = Kit::MakeImage("Completed", card->transform(), "Sprites/BadgeCompleted", Kit::kTopRight,
                                    glm::vec2(-12, -12), glm::vec2(90, 90))->gameObject();
  return entry;
}

void BuildEntries(Transform* chooser, Menu* menu) {
  RectTransform* strip = Kit::MakeRect("Select World", chooser, kCentre, glm::vec2(0, 170), glm::vec2(10, 10));
  menu->selectWorld = strip->transform();
  // The menu motion setting: off stops the selected card's wobble.
  bool wobble = Settings::GetInt(SavedProgress::kMenuPhysics) != 1;
  // Addresses of the Menu's own Refs, so the loop can fill a differently named field on each turn.
  // They follow the order of kEntries.
  Ref<objectInSlider>* slots[] = {&menu->centralPark, &menu->atlantis, &menu->overEarth, &menu->russia, &menu->ffa};
  objectInSlider* first = nullptr;
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    objectInSlider* entry = BuildEntry(strip->transform(), menu, kEntries[i], kSpacing * static_cast<float>(i), wobble);
    // The first entry is marked as the main one and the later ones point back to it, so it has to
    // be made before them.
    if (!first) {
      first = entry;
      entry->main = true;
    } else {
      entry->mainObject = first;
    }
    *slots[i] = entry;
  }
  // The strip moves left to bring later entries to the middle, so its range is zero or below. With
  // five entries the minimum is -600 * 4 = -2400, and at x = -1200 the third, Overearth, at offset
  // 1200, stands in the centre.
  menu->maxWorld = 0.0f;
  menu->minWorld = -kSpacing * static_cast<float>(std::size(kEntries) - 1);
  Ref<Menu> ref(menu);
  // The signs look reversed because the strip moves and not the view: going back one entry shifts
  // it right by 600, going forward shifts it left.
  Kit::MakeButton("Previous", chooser, "<", kCentre, glm::vec2(-840, 170), glm::vec2(120, 160), [ref] {
    if (ref) ref->SetWorldX(kSpacing);
  });
  Kit::MakeButton("Next", chooser, ">", kCentre, glm::vec2(840, 170), glm::vec2(120, 160), [ref] {
    if (ref) ref->SetWorldX(-kSpacing);
  });
}

void BuildDetails(Transform* chooser, Menu* menu) {
  Image* box = Kit::MakeImage("Details", chooser, "Sprites/UiPanelDark", kCentre, glm::vec2(-560, -240),
                              glm::vec2(620, 290));
  // Makes the value half of a row. It spans the same 560 as its label but is aligned right, and
  // must be given the label's y (30, -35 or -100) for the two to read as one line.
  auto line = [&](const char* name, float y, float size, uint32_t colour) {
    return Kit::MakeText(name, box->transform(), "", size, glm::vec2(0.5f, 0.5f), glm::vec2(0, y), glm::vec2(560, 56),
                         TextAlign::MiddleRight, Rgb(colour), false);
  };
  menu->worldName = Kit::MakeText("World Name", box->transform(), "", 46, kCentre, glm::vec2(0, 95), glm::vec2(560, 56),
                                  TextAlign::MiddleCenter, Rgb(0xffd23f));
  Kit::MakeText("Difficulty Label", box->transform(), "Difficulty", 30, kCentre, glm::vec2(0, 30), glm::vec2(560, 44),
                TextAlign::MiddleLeft, Rgb(0x8fa3c4), false);
  menu->difficulty = line("Difficulty", 30, 32, 0xe8eef8);
  Kit::MakeText("Gun Label", box->transform(), "Gun", 30, kCentre, glm::vec2(0, -35), glm::vec2(560, 44),
                TextAlign::MiddleLeft, Rgb(0x8fa3c4), false);
  menu->recommendedGun = line("Recommended Gun", -35, 32, 0xe8eef8);
  Kit::MakeText("Epicness Label", box->transform(), "Epicness", 30, kCentre, glm::vec2(0, -100), glm::vec2(560, 44),
                TextAlign::MiddleLeft, Rgb(0x8fa3c4), false);
  menu->epicness = line("Epicness", -100, 32, 0xe8eef8);
}

void BuildPlayRow(Transform* chooser, Menu* menu) {
  Ref<Menu> ref(menu);
  // Made empty, like the hint below the button. Both texts are the Menu's to write, as they depend
  // on the chosen world.
  menu->chooseWorldText = Kit::MakeText("Status", chooser, "", 44, kCentre, glm::vec2(0, -150), glm::vec2(700, 60),
                                        TextAlign::MiddleCenter, Rgb(0xffffff));
  menu->playButton = Kit::MakeButton("Play World", chooser, "PLAY", kCentre, glm::vec2(0, -250), glm::vec2(440, 120),
                                     [ref] {
                                       if (ref) ref->PlayWorld();
                                     },
                                     true);
  menu->lockedHint = Kit::MakeText("Locked Hint", chooser, "", 30, kCentre, glm::vec2(0, -345), glm::vec2(900, 50),
                                   TextAlign::MiddleCenter, Rgb(0xff9a8a), false);
  // Goes through the same bool as opening, so the chooser slides away and is not switched off at
  // once.
  Kit::MakeButton("Close", chooser, "BACK", Kit::kTopLeft, glm::vec2(40, -40), glm::vec2(260, 90), [ref] {
    if (ref) ref->ChooseWorldBool(false);
  });
}

void BuildNameField(Transform* chooser, Menu* menu) {
  Image* face = Kit::MakeImage("Nickname", chooser, "Sprites/UiPanelDark", kCentre, glm::vec2(560, -250),
                               glm::vec2(560, 100));
  auto* field = face->gameObject()->AddComponent<InputField>();
  field->targetGraphic = face;
  // The limit is the Menu's own constant, so the field can't take a longer nickname than the Menu
  // declares.
  field->characterLimit = Menu::kNicknameMaxLength;
  field->textComponent = Kit::MakeText("Nickname Text", face->transform(), "", 40, kCentre, glm::vec2(0),
                                       glm::vec2(520, 80), TextAlign::MiddleLeft, Rgb(0xffffff), false);
  // Same place, size and alignment as the typed text, so the words don't shift when the hint gives
  // way to a name.
  field->placeholder = Kit::MakeText("Nickname Hint", face->transform(), "Your nickname", 40, kCentre, glm::vec2(0),
                                     glm::vec2(520, 80), TextAlign::MiddleLeft, Rgb(0x8fa3c4), false);
  menu->enterName = field;
}

}  // namespace

void BuildWorldChooser(Canvas* canvas, Menu* menu) {
  Image* chooser = Kit::MakeBackdrop("World Chooser", canvas->transform(), Rgb(0x16223a));
  // Placed at the closed pose by hand, so the chooser doesn't cover the menu before the Animator
  // has first moved it.
  chooser->transform()->SetLocalPosition(glm::vec3(0, kClosedY, 0));
  Kit::MakeText("Header", chooser->transform(), "CHOOSE A WORLD", 72, kCentre, glm::vec2(0, 430), glm::vec2(1200, 100),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  BuildEntries(chooser->transform(), menu);
  BuildDetails(chooser->transform(), menu);
  BuildPlayRow(chooser->transform(), menu);
  BuildNameField(chooser->transform(), menu);
  // On the backdrop itself, so one moving position carries everything built under it. That
  // position belongs to the clips: other code that sets it would be overwritten as they play.
  auto* anim = chooser->gameObject()->AddComponent<Animator>();
  anim->controller = ChooserController();
  menu->chooseWorldAnim = anim;
}
