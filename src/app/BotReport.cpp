/*
 * Builds up a bot's view of its match frame by frame and turns it into JSON at the end. While the
 * bot is in a room, Observe updates a table keyed by player number, which both the player scan and
 * the bullet scan fill. Entries are not removed, so a player who leaves stays in the report as
 * last seen.
 */
#include "app/BotReport.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/Bullet.h"
#include "online/MultiplayerPlayer.h"
#include "shared/Tags.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"

namespace {

std::string SkinShown(const MultiplayerPlayer& p) {
  if (!p.spritey || !p.spritey->sprite) return "";
  const std::string& name = p.spritey->sprite->name;
  auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void BotReport::Observe(NetworkService& service, double time) {
  ++frames_;
  // Frames outside a room count in frames_ and nowhere else.
  if (!service.inRoom()) return;
  room_ = service.client().roomName();
  ObservePlayers(service);
  ObserveBullets(time);
  if (MultiplayerPlayer::instance) ++framesInMatch_;
}

void BotReport::ObservePlayers(NetworkService& service) {
  for (const NetPlayer& p : service.players()) {
    PlayerSeen& seen = players_[p.number];
    seen.nickname = p.nickname;
    seen.local = p.isLocal;
  }
  for (GameObject* o : GameObject::FindGameObjectsWithTag(Tags::kPlayer)) {
    auto* plane = o->GetComponent<MultiplayerPlayer>();
    if (!plane || !plane->view) continue;
    PlayerSeen& seen = players_[plane->view->ownerNumber];
    seen.skin = SkinShown(*plane);
    seen.x = o->transform()->position().x;
    seen.y = o->transform()->position().y;
    // Every copy's collider goes off with "Die" and on again with "Setup": each fall is a death.
    bool down = plane->collider && !plane->collider->enabled();
    if (down && !seen.down) seen.deaths += 1;
    seen.down = down;
    if (plane->isMine()) {
      // A respawn resets the airplane's count, so only rises are added: 3 kills, a reset to 0,
      // then 2 more give 5. Other players' airplanes are skipped, which leaves their kills at 0.
      if (plane->kills > seen.lifeKills) seen.kills += plane->kills - seen.lifeKills;
      seen.lifeKills = plane->kills;
    }
  }
}

void BotReport::ObserveBullets(double time) {
  for (GameObject* o : GameObject::FindGameObjectsWithTag(Tags::kPlayerBullet)) {
    auto* bullet = o->GetComponent<Bullet>();
    auto* view = o->GetComponent<NetworkView>();
    if (!bullet || !view || !bullet->multiplayer) continue;
    // A bullet is found again on later frames; one already followed must not be counted twice or
    // get a new birth time.
    if (std::any_of(live_.begin(), live_.end(), [&](const BulletSeen& b) { return b.bullet.get() == bullet; })) continue;
    live_.push_back({Ref<Bullet>(bullet), view->ownerNumber, time});
    players_[view->ownerNumber].bullets += 1;
  }
  // Ages are taken before dead entries go, so a bullet gone since the last look still counts up to
  // this one.
  for (const BulletSeen& b : live_) longestBullet_ = std::max(longestBullet_, time - b.born);
  std::erase_if(live_, [](const BulletSeen& b) { return !b.bullet; });
}

std::string BotReport::Json() const {
  nlohmann::json players = nlohmann::json::array();
  for (const auto& [number, p] : players_) {
    // The bot test looks at the start of the nickname only: "Bot 12" passes, "Robot 12" does not.
    players.push_back({{"number", number},
                       {"nickname", p.nickname},
                       {"bot", p.nickname.rfind(kBotPrefix, 0) == 0},
                       {"local", p.local},
                       {"kills", p.kills},
                       {"deaths", p.deaths},
                       {"skin", p.skin},
                       {"bullets", p.bullets},
                       {"position", {p.x, p.y}}});
  }
  nlohmann::json out = {{"room", room_},
                        {"players", players},
                        {"pickups", {{"seen", pickupsSeen_}, {"collected", pickupsCollected_}}},
                        {"longestBulletSeconds", longestBullet_},
                        {"frames", frames_},
                        {"framesInMatch", framesInMatch_}};
  return out.dump(2);
}

bool BotReport::Write(const std::string& path) const {
  std::ofstream file(path, std::ios::trunc);
  // If the file could not be opened the stream has already failed, so this writes nothing and the
  // result is false.
  file << Json() << '\n';
  return static_cast<bool>(file);
}
