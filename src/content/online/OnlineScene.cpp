/*
 * Builds the online arena when the scene's builder runs, from the match data and two templates:
 * the airplane and the killfeed line. Scenery and edges come first, then the audio manager, the
 * canvas, the bots and the pickups, and finally the match object. The audio manager's network view
 * ties these parts together, since both the bot squad and the match object are handed it. Remote
 * calls find the audio manager and the killfeed by fixed view numbers, so the devices in a room
 * have to agree on those numbers.
 */
#include "content/online/OnlineScene.h"

#include <string>
#include <utility>

#include "audio/AudioManager.h"
#include "content/data/GameData.h"
#include "content/game/Ads.h"
#include "content/kit/SoundPlayers.h"
#include "content/kit/Kit.h"
#include "content/online/BotContent.h"
#include "content/online/OnlinePickups.h"
#include "content/online/OnlineHud.h"
#include "content/online/OnlineTemplates.h"
#include "online/KillfeedManager.h"
#include "online/Leaderboard.h"
#include "online/MultiplayerGame.h"
#include "online/NetworkedSoundReceiver.h"
#include "shared/RoomCatalogue.h"
#include "shared/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkView.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kOrderClouds = -10;

// A scene object that remote calls reach by its fixed number.
NetworkView* SceneView(GameObject* o, int32_t number) {
  auto* view = o->AddComponent<NetworkView>();
  view->viewNumber = number;
  return view;
}

// Bullets end on these edges just outside the arena; the airplanes stay inside it.
void BuildArenaEdges(glm::vec2 half) {
  Transform* root = GameObject::Create("Bounds")->transform();
  // `m` is how far an edge's centre lies outside the arena, so with `thick` at 1 its inner face is
  // 1 unit beyond the limit. The lengths reach past the corners so that no gap is left there: with
  // half.x = 20 the right edge covers x from 21 to 22, and the top edge is 2 * 21.5 + 1 = 44 long,
  // from -22 to 22.
  const float thick = 1.0f, m = 1.5f;
  struct Edge {
    const char* name;
    glm::vec2 center, size;
  };
  for (Edge e : {Edge{"Right", {half.x + m, 0}, {thick, 2 * (half.y + m) + thick}},
                 Edge{"Left", {-half.x - m, 0}, {thick, 2 * (half.y + m) + thick}},
                 Edge{"Top", {0, half.y + m}, {2 * (half.x + m) + thick, thick}},
                 Edge{"Bottom", {0, -half.y - m}, {2 * (half.x + m) + thick, thick}}}) {
    GameObject* o = GameObject::Create(std::string(Tags::kBounds) + " " + e.name, root);
    o->tag = Tags::kBounds;
    o->transform()->SetPosition(glm::vec3(e.center, 0.0f));
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = e.size;
    box->isTrigger = true;
  }
}

// Clouds scattered over the arena on a fixed pattern, the same on every device.
void BuildClouds(glm::vec2 half) {
  Transform* root = GameObject::Create("Clouds")->transform();
  const char* sprites[3] = {"Sprites/CloudOverworld1", "Sprites/CloudOverworld2", "Sprites/CloudOverworld3"};
  int n = 0;
  // `n` counts clouds, not rows, and the 3-unit shift is taken from it once as a row starts. With
  // half = (20, 12) the first row puts clouds at x = -18, -10, -2, 6 and 14; n is then 5, odd, so
  // the next row starts at -15. A row with an even number of clouds leaves the shift as it was.
  for (float y = -half.y + 2.0f; y <= half.y - 1.0f; y += 5.0f) {
    for (float x = -half.x + 2.0f + static_cast<float>(n % 2) * 3.0f; x <= half.x - 1.0f; x += 8.0f) {
      SpriteRenderer* c = Kit::MakeSprite("Cloud", root, sprites[n % 3], glm::vec3(x, y, 0.0f), kOrderClouds, 0.9f);
      c->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.75f);
      ++n;
    }
  }
}

// The killfeed's lines stack down from the top right, oldest first.
void BuildKillfeed(Transform* canvas, const Template* line) {
  RectTransform* feed = Kit::MakeRect("KillfeedManager", canvas, Kit::kTopRight, glm::vec2(-40, -110), glm::vec2(640, 280));
  auto* layout = feed->gameObject()->AddComponent<LayoutGroup>();
  layout->spacing = 4.0f;
  layout->crossAlign = LayoutGroup::CrossAlign::End;
  SceneView(feed->gameObject(), kKillfeedView);
  feed->gameObject()->AddComponent<KillfeedManager>()->gmo = line;
}

// Ten rows down the left side, under the owner's score.
void BuildLeaderboard(Transform* canvas) {
  RectTransform* board = Kit::MakeRect("Leaderboard", canvas, Kit::kTopLeft, glm::vec2(40, -120), glm::vec2(420, 400));
  auto* leaderboard = board->gameObject()->AddComponent<Leaderboard>();
  leaderboard->me = Kit::Rgb(0xffe07a);
  leaderboard->otherPlayer = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f);
  // Rows are added from the top down, so the index in `playerTexts` is the place on the board less
  // one. The tenth row starts 342 down and ends at 380, inside the board's height of 400; more
  // rows or taller ones need a larger board.
  for (int i = 0; i < Leaderboard::kRows; ++i) {
    Text* row = Kit::MakeText("Row " + std::to_string(i + 1), board->transform(), std::to_string(i + 1) + ". ", 28,
                              Kit::kTopLeft, glm::vec2(0, -38.0f * static_cast<float>(i)), glm::vec2(420, 38),
                              TextAlign::MiddleLeft, glm::vec4(1.0f), false);
    leaderboard->playerTexts.push_back(row);
  }
}

}  // namespace

void RegisterOnlineScene(Engine& engine, std::shared_ptr<const GameData> data, const OnlineTemplates& templates) {
  engine.RegisterScene(kOnlineSceneName, OnlineSceneBuilder(std::move(data), templates));
}

std::function<void()> OnlineSceneBuilder(std::shared_ptr<const GameData> data, const OnlineTemplates& templates) {
  // The two template pointers are copied out so that the builder does not hold on to `templates`,
  // which may be gone by the time the scene loads. The shared pointer to the data is captured by
  // value for the same reason. Both templates must be registered before this call, as their
  // pointers are read here and not at load.
  const Template* player = templates.player;
  const Template* line = templates.killfeedLine;
  return [data, player, line] {
    const OnlineData& online = data->online;
    BuildClouds(online.arenaHalfSize);
    BuildArenaEdges(online.arenaHalfSize);

    AudioManager* audio = BuildSoundPlayers(data->audio.poolSize);
    // Made before the bots and the match object because both take this view.
    NetworkView* audioView = SceneView(audio->gameObject(), kAudioManagerView);
    audio->gameObject()->AddComponent<NetworkedSoundReceiver>();

    Canvas* canvas = Kit::MakeCanvas("Canvas", 40);
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    BuildKillfeed(canvas->transform(), line);
    BuildLeaderboard(canvas->transform());
    BuildReconnectingNotice(canvas->transform());
    BuildAdManager();
    BuildBotSquad(online, player, audioView);
    BuildOnlinePickups(*data);

    // Last, so that everything it hands the airplane already exists.
    auto* game = GameObject::Create("MultiplayerGame")->AddComponent<MultiplayerGame>();
    game->player = player;
    game->canvas = canvas;
    game->audioMan = audioView;
    Transform* spawns = GameObject::Create("Spawn Points")->transform();
    for (size_t i = 0; i < online.spawnPoints.size(); ++i) {
      GameObject* s = GameObject::Create("Spawn " + std::to_string(i), spawns);
      s->transform()->SetPosition(glm::vec3(online.spawnPoints[i], 0.0f));
      game->spawnPoints.push_back(s->transform());
    }
  };
}
