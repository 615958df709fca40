/*
 * Moves connections between the lobby and the rooms of this server, and keeps the room list and
 * the directory in step. A join starts with a ticket for a held seat, got from FindSeat or
 * PlaceRoom or checked by CheckTicket. It then goes through SeatHere, which charges the
 * connection, has the directory confirm the seat and lets Join add the player. LeaveRoom undoes
 * this and closes a room left empty. StartDirectory has to run before the first join or tick,
 * because the directory pointer is null until then.
 */
#include "platform/net/server/RoomMatchmaker.h"

#include <algorithm>
#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/net/server/SeatToken.h"
#include "platform/net/server/BotSeats.h"
#include "platform/net/wire/Protocol.h"
#include "platform/net/wire/Utf8.h"

namespace {

using Stage = ServerConnection::Stage;

// Codes of wire::JoinFailed.
constexpr int32_t kNoRoomFound = 1;
constexpr int32_t kNameTaken = 2;
constexpr int32_t kServerFull = 3;
constexpr int32_t kBadRoomOptions = 4;
constexpr int32_t kNotAtMaster = 5;
constexpr int32_t kJoiningTooOften = 6;

}  // namespace

RoomMatchmaker::RoomMatchmaker(const MessageCatalogue& catalogue, const ServerConfig& config, const ServerClock& clock,
                               ServerStats& stats, std::vector<std::unique_ptr<Room>>& rooms, Relay& relay)
    : catalogue_(catalogue), config_(config), clock_(clock), stats_(stats), rooms_(rooms), relay_(relay) {}

// The local directory is built in either case, because the shared one works on top of it. With no
// directory configured it is the one in use.
bool RoomMatchmaker::StartDirectory(uint16_t port, std::string& error) {
  int capacity = std::max(config_.maxRooms, 1) * protocol::kMaxPlayersPerRoom;
  local_ = std::make_unique<LocalRoomDirectory>(rooms_, capacity);
  directory_ = local_.get();
  if (config_.directory.empty()) return true;
  const std::string scheme = "redis://";
  std::string rest = config_.directory.rfind(scheme, 0) == 0 ? config_.directory.substr(scheme.size()) : "";
  auto colon = rest.rfind(':');
  int redisPort = 0;
  if (colon != std::string::npos) redisPort = std::atoi(rest.c_str() + colon + 1);
  if (colon == std::string::npos || colon == 0 || redisPort <= 0 || redisPort > 65535) {
    error = "the directory must be given as redis://HOST:PORT, got '" + config_.directory + "'";
    return false;
  }
  RedisRoomDirectory::Settings settings;
  settings.redisHost = rest.substr(0, colon);
  settings.redisPort = static_cast<uint16_t>(redisPort);
  // These are what other servers send joiners to. The port falls back to the one really bound,
  // which can differ from the configured one when the system picked it.
  settings.publicHost = config_.publicHost.empty() ? config_.bindAddress : config_.publicHost;
  settings.publicPort = config_.publicPort != 0 ? config_.publicPort : port;
  settings.capacitySeats = capacity;
  settings.heartbeatSeconds = config_.directoryHeartbeatSeconds;
  settings.expirySeconds = config_.directoryExpirySeconds;
  redis_ = std::make_unique<RedisRoomDirectory>(settings, *local_);
  directory_ = redis_.get();
  // Registers at once, so that the first joins already find this server.
  directory_->Tick(clock_.Now(), {}, 0);
  return true;
}

// The room list is gathered for a shared directory alone; a local one gets an empty list and the
// seat count.
void RoomMatchmaker::TickDirectory(double now) {
  std::vector<RoomDirectory::RoomEntry> entries;
  if (redis_) {
    for (const auto& room : rooms_) entries.push_back(EntryOf(*room));
  }
  directory_->Tick(now, entries, SeatsInUse());
}

// Bots are left out of the player count, so a seat filled by a bot still shows as free to the
// directory.
RoomDirectory::RoomEntry RoomMatchmaker::EntryOf(const Room& room) {
  return {room.name(), room.visible(), room.open(), room.humanCount(), room.maxPlayers()};
}

// The returned reference stays good while other rooms come and go, since the list holds pointers
// and growing it does not move the rooms. It ends when DeleteRoomIfEmpty erases this room.
Room& RoomMatchmaker::OpenRoom(const std::string& name, bool visible, bool open, int maxPlayers) {
  rooms_.push_back(std::make_unique<Room>(name, visible, open, maxPlayers));
  rooms_.back()->nextPositionTick = clock_.Now() + config_.positionTickSeconds;
  Log::Debug("room '" + name + "' created");
  return *rooms_.back();
}

const Room* RoomMatchmaker::FindRoom(const std::string& name) const {
  for (const auto& r : rooms_) {
    if (r->name() == name) return r.get();
  }
  return nullptr;
}

Room* RoomMatchmaker::FindRoomByName(const std::string& name) {
  return const_cast<Room*>(static_cast<const RoomMatchmaker*>(this)->FindRoom(name));
}

// ---- players and their rooms -----------------------------------------------------------------

void RoomMatchmaker::OnNickname(ServerConnection& c, const wire::SetNickname& m) {
  // The menu sends a name on every keystroke; a bad one is refused, not held against anyone.
  if (!Utf8::IsValidNickname(m.nickname, catalogue_.nicknameMaxCharacters)) {
    ++stats_.refusedNicknames;
    return;
  }
  // Kept on the connection even in the lobby, because Join hands this name to the room.
  c.nickname = m.nickname;
  if (c.stage != Stage::InRoom) return;
  if (Room::Player* p = c.room->FindPlayer(c.number)) p->nickname = m.nickname;
  relay_.SendToOthers(*c.room, c.number, wire::PlayerNickname{c.number, m.nickname});
}

void RoomMatchmaker::OnScore(ServerConnection& c, const wire::SetScore& m) {
  // Player 0 or the sender's own number means the sender; another number is taken as a bot's.
  if (m.player != 0 && m.player != c.number) return OnBotScore(c, m);
  c.score = m.score;
  if (c.stage != Stage::InRoom) return;
  if (Room::Player* p = c.room->FindPlayer(c.number)) p->score = m.score;
  relay_.SendToOthers(*c.room, c.number, wire::PlayerScore{c.number, m.score});
}

// A bot has no connection to speak for it, so the room's master sets its score. The stage is
// checked first so that the room pointer is not followed from the lobby.
void RoomMatchmaker::OnBotScore(ServerConnection& c, const wire::SetScore& m) {
  Room::Player* bot = c.stage == Stage::InRoom ? c.room->FindPlayer(m.player) : nullptr;
  if (!bot || !bot->bot || c.room->master() != c.number) {
    ++stats_.forgedMessages;
    return;
  }
  bot->score = m.score;
  relay_.SendToOthers(*c.room, c.number, wire::PlayerScore{bot->number, m.score});
}

void RoomMatchmaker::OnJoinRandom(ServerConnection& c) {
  using Outcome = RoomDirectory::Placement::Outcome;
  if (c.stage != Stage::Lobby) return relay_.Send(c, wire::JoinFailed{wire::JoinKind::Random, kNotAtMaster, "already in a room"});
  RoomDirectory::Placement p = directory_->FindSeat();
  if (p.outcome == Outcome::Elsewhere)
    return relay_.Send(c, wire::Redirect{wire::JoinKind::Random, p.host, p.port, p.room, p.ticket});
  // The directory's answer is checked against the room itself. If the room is missing or cannot be
  // joined, the seat it held is released before the refusal, or it would stay held for a joiner
  // who is not coming.
  Room* room = p.outcome == Outcome::Here ? FindRoomByName(p.room) : nullptr;
  if (!room || !room->CanJoin()) {
    if (p.outcome == Outcome::Here) directory_->Release(p.room, p.ticket);
    return relay_.Send(c, wire::JoinFailed{wire::JoinKind::Random, kNoRoomFound, "no open room to join"});
  }
  SeatHere(c, *room, p.ticket, wire::JoinKind::Random);
}

// The steps run in this order so that a join that cannot pay is refused while its ticket can still
// be released. Both refusals may delete the room, so callers must not touch `room` after this
// returns.
void RoomMatchmaker::SeatHere(ServerConnection& c, Room& room, const std::string& ticket, wire::JoinKind kind) {
  if (!ChargeJoin(c, room, kind)) {
    directory_->Release(room.name(), ticket);
    // A room opened just for this joiner has nobody in it yet and goes again; one with people in
    // it stays.
    DeleteRoomIfEmpty(&room);
    return;
  }
  RoomDirectory::RoomEntry entry = EntryOf(room);
  // The joiner is not in the room yet but is counted already: with 3 people inside, the directory
  // is told 4.
  ++entry.players;
  if (!directory_->Seat(entry, ticket)) {
    // Nothing is released here, as the ticket is no longer valid.
    relay_.Send(c, wire::JoinFailed{kind, kNoRoomFound, "the seat held for you has gone"});
    DeleteRoomIfEmpty(&room);
    return;
  }
  Join(c, room);
}

void RoomMatchmaker::OnJoinNamed(ServerConnection& c, const wire::JoinNamed& m) {
  using wire::JoinKind;
  if (c.stage != Stage::Lobby) return relay_.Send(c, wire::JoinFailed{JoinKind::Random, kNotAtMaster, "already in a room"});
  RoomDirectory::RoomEntry options;
  if (!directory_->CheckTicket(m.room, m.ticket, options))
    return relay_.Send(c, wire::JoinFailed{JoinKind::Random, kNoRoomFound, "no seat is held for you in that room"});
  Room* room = FindRoomByName(m.room);
  // No room by that name yet is normal for the first arrival, so the seat limit is checked again
  // before one is opened.
  if (!room) {
    // Placed here by another server for its creator: opened on arrival.
    if (SeatsInUse() + options.maxPlayers > config_.maxRooms * protocol::kMaxPlayersPerRoom) {
      directory_->Release(m.room, m.ticket);
      return relay_.Send(c, wire::JoinFailed{JoinKind::Create, kServerFull, "the server has no room for another room"});
    }
    // The size comes from the directory and not from a request checked in OnCreateRoom, so it is
    // forced into range here.
    room = &OpenRoom(m.room, options.visible, options.open,
                     std::clamp(options.maxPlayers, 1, protocol::kMaxPlayersPerRoom));
    // The directory carries no bot fill: a room placed through it takes this server's.
    room->botFill = config_.defaultBotFill;
  }
  if (!room->CanJoin()) {
    directory_->Release(m.room, m.ticket);
    return relay_.Send(c, wire::JoinFailed{JoinKind::Random, kNoRoomFound, "that room is full"});
  }
  SeatHere(c, *room, m.ticket, JoinKind::Random);
}

void RoomMatchmaker::OnCreateRoom(ServerConnection& c, const wire::CreateRoom& m) {
  using wire::JoinKind;
  if (c.stage != Stage::Lobby) return relay_.Send(c, wire::JoinFailed{JoinKind::Create, kNotAtMaster, "already in a room"});
  if (m.name.empty() || m.maxPlayers < 1)
    return relay_.Send(c, wire::JoinFailed{JoinKind::Create, kBadRoomOptions,
                                    "a room needs a name and 1 to " + std::to_string(protocol::kMaxPlayersPerRoom) +
                                        " players"});
  // More than the most a room seats is taken to mean the most.
  int maxPlayers = std::min<int>(m.maxPlayers, protocol::kMaxPlayersPerRoom);
  using Outcome = RoomDirectory::Placement::Outcome;
  // Rooms are counted by their seats, so that many small rooms cannot lock players out.
  RoomDirectory::Placement p = directory_->PlaceRoom({m.name, m.visible, m.open, 0, maxPlayers});
  switch (p.outcome) {
    case Outcome::NameTaken:
      return relay_.Send(c, wire::JoinFailed{JoinKind::Create, kNameTaken, "a room named '" + m.name + "' exists"});
    case Outcome::Full:
    case Outcome::NoRoom:
      return relay_.Send(c, wire::JoinFailed{JoinKind::Create, kServerFull, "the server has no room for another room"});
    case Outcome::Elsewhere:
      return relay_.Send(c, wire::Redirect{JoinKind::Create, p.host, p.port, p.room, p.ticket});
    case Outcome::Here: break;
  }
  // The limit is in seats. If a room held at most 8 and maxRooms were 2, the limit would be 16:
  // with 12 in use a room for 4 still opens, and one for 5 is refused.
  if (FindRoomByName(m.name) || SeatsInUse() + maxPlayers > config_.maxRooms * protocol::kMaxPlayersPerRoom) {
    directory_->RoomClosed(m.name);
    return relay_.Send(c, wire::JoinFailed{JoinKind::Create, kServerFull, "the server has no room for another room"});
  }
  Room& room = OpenRoom(m.name, m.visible, m.open, maxPlayers);
  // Has to be set before SeatHere, because Join reads it to decide how many bots to keep.
  room.botFill = m.botFill;
  SeatHere(c, room, p.ticket, JoinKind::Create);
}

// Adds the player, switches the connection to the room, sends the welcome and the buffered
// history, then tells the others. Bots are trimmed as if the joiner were already counted.
void RoomMatchmaker::Join(ServerConnection& c, Room& room) {
  // A bot gives its seat up before the joiner arrives, so that the joiner never sees it.
  TrimBots(room, BotSeats::Wanted(room.humanCount() + 1, room.botFill, room.maxPlayers()));
  Room::Player& me = room.AddPlayer(c.id, c.nickname, c.score);
  me.token = SeatToken::Make();
  c.stage = Stage::InRoom;
  c.room = &room;
  c.number = me.number;
  // The hold time goes out in milliseconds: 30 seconds becomes 30000.
  wire::Joined joined{room.name(), c.number, room.master(), static_cast<uint8_t>(room.maxPlayers()), room.scene,
                      room.PlayerInfos(), me.token, static_cast<uint32_t>(config_.seatHoldSeconds * 1000.0)};
  // The welcome leaves first, in a packet of its own: the seat's stream, which a rejoin
  // resumes, starts right after it. The buffer follows a window at a time, read from the
  // room itself rather than copied for each joiner.
  relay_.SendNow(c);
  relay_.Send(c, joined);
  relay_.SendNow(c);
  // A new stream drops the counts of an earlier room. The packet that asked for the join is not in
  // the count either, since the connection was still in the lobby when it came in.
  c.stream = SeatStream(config_.seatStreamBytes);
  c.stream.Start();
  if (room.bufferedCount() > 0) relay_.StartReplay(c, room);
  relay_.SendToOthers(room, c.number, wire::PlayerEntered{{me.number, me.nickname, me.score}});
  // Runs after the welcome, whose player list was taken before these bots existed; the joiner
  // hears of them by PlayerEntered like everyone else.
  FillBots(room);
}

void RoomMatchmaker::FillBots(Room& room) {
  int wanted = BotSeats::Wanted(room.humanCount(), room.botFill, room.maxPlayers());
  TrimBots(room, wanted);
  // A closed room keeps its bots too: closing it keeps people out, not company.
  while (room.botCount() < wanted && room.HasNumberLeft()) {
    // Collected again for each bot, so that the name just given to the last one counts as taken.
    std::vector<std::string> taken;
    for (const Room::Player& p : room.players()) taken.push_back(p.nickname);
    // A bot's allowances are those of one person's connection.
    const Room::Player& bot = room.AddBot(BotSeats::Nickname(taken), config_.messagesPerSecond,
                                          config_.creationsPerSecond, config_.creationBurst);
    relay_.SendToOthers(room, 0, wire::PlayerEntered{{bot.number, bot.nickname, bot.score, true}});
  }
}

// Objects the bot leaves behind are destroyed for the players before its leave is announced. The 0
// passed as the number to skip leaves nobody out.
void RoomMatchmaker::TrimBots(Room& room, int wanted) {
  while (room.botCount() > wanted) {
    int32_t bot = room.NewestBot();
    bool masterChanged = false;
    for (int32_t root : room.RemovePlayer(bot, masterChanged)) relay_.SendToOthers(room, 0, wire::ObjectDestroyed{root});
    relay_.SendToOthers(room, 0, wire::PlayerLeft{bot});
  }
}

// The allowance is refilled up to the time the packet was read, not the time it is handled, so
// waiting in a busy round does not count against the joiner.
bool RoomMatchmaker::ChargeJoin(ServerConnection& c, const Room& room, wire::JoinKind kind) {
  c.joins.Refill(relay_.receipt());
  // With a base of 1000 and a burst of 50000, a room with 20000 buffered bytes costs 21000. One
  // with 200000 costs 50000 and not 201000, so a long history does not push the price past the
  // burst.
  double cost = std::min(config_.joinByteBurst, config_.joinBaseBytes + static_cast<double>(room.bufferedBytes()));
  if (c.joins.Take(cost)) return true;
  ++stats_.refusedJoins;
  relay_.Send(c, wire::JoinFailed{kind, kJoiningTooOften, "joining too often: wait a moment"});
  return false;
}

// Counts the seats rooms offer, not the people in them: rooms of 8 and 4 make 12 even with one
// person in each.
int RoomMatchmaker::SeatsInUse() const {
  int seats = 0;
  for (const auto& room : rooms_) seats += room->maxPlayers();
  return seats;
}

// Does nothing for a connection without a room. The room and number are copied first, since the
// connection's own are cleared before the others are told.
void RoomMatchmaker::LeaveRoom(ServerConnection& c) {
  Room* room = c.room;
  if (!room) return;
  bool masterChanged = false;
  int32_t number = c.number;
  std::vector<int32_t> roots = room->RemovePlayer(number, masterChanged);
  // A connection being closed stays so; putting it back in the lobby would let its remaining
  // messages be handled.
  c.stage = c.stage == Stage::Closing ? Stage::Closing : Stage::Lobby;
  c.room = nullptr;
  c.number = 0;
  c.stream = SeatStream(config_.seatStreamBytes);
  // What was held behind a replay belongs to the room being left.
  relay_.EndReplay(c, false);
  for (int32_t root : roots) relay_.SendToOthers(*room, 0, wire::ObjectDestroyed{root});
  relay_.SendToOthers(*room, 0, wire::PlayerLeft{number});
  if (masterChanged) relay_.SendToOthers(*room, 0, wire::MasterSwitched{room->master()});
  // An emptied room gets no bots and no change notice; DeleteRoomIfEmpty reports it closed
  // instead.
  if (!room->empty()) {
    FillBots(*room);
    directory_->RoomChanged(EntryOf(*room));
  }
  DeleteRoomIfEmpty(room);
}

// The name is logged and reported before the erase, which destroys the room and leaves `room`
// dangling. The remaining rooms keep their order, which random joins rely on.
void RoomMatchmaker::DeleteRoomIfEmpty(Room* room) {
  if (!room->empty()) return;
  Log::Debug("room '" + room->name() + "' closed");
  directory_->RoomClosed(room->name());
  std::erase_if(rooms_, [&](const std::unique_ptr<Room>& r) { return r.get() == room; });
}
