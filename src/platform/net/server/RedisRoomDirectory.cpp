/*
 * Finds seats and places rooms across servers by running Lua scripts in Redis, and falls back on
 * this server's own rooms when the connection is down or a script fails. FindSeat and PlaceRoom
 * create a ticket and record it as a held seat; CheckTicket looks at that hold, Seat uses it up
 * and Release gives it back. Tick is the only method that reconnects, so after a loss the others
 * work without the directory until a Tick succeeds. Each heartbeat also calls Register, which
 * renews the keys before they expire.
 */
#include "platform/net/server/RedisRoomDirectory.h"

#include <cstdio>
#include <random>

#include "platform/log/Log.h"

namespace {

using Outcome = RoomDirectory::Placement::Outcome;
using Reply = RedisConnection::Reply;

// Keys: skyfray:servers (set of server ids), skyfray:server:<id> (hash: host, port, seats,
// capacity), skyfray:rooms (sorted set of room names, oldest first), skyfray:room:<name>
// (hash: server, players, max, open, visible), skyfray:holds:<name> (sorted set of the
// tickets of held seats, scored by when the hold runs out). Server and room keys expire
// unless renewed; every script reads the clock of Redis, so the servers' clocks never matter.
constexpr const char* kNow = R"(
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
)";

// ARGV: ticket, hold ms. Returns {room, server, host, port} or nil.
const std::string kFindSeat = std::string(kNow) + R"(
for _, name in ipairs(redis.call('ZRANGE', 'skyfray:rooms', 0, -1)) do
  local key = 'skyfray:room:' .. name
  local r = redis.call('HMGET', key, 'server', 'players', 'max', 'open', 'visible')
  if not r[1] then
    redis.call('ZREM', 'skyfray:rooms', name)
    redis.call('DEL', 'skyfray:holds:' .. name)
  elseif r[4] == '1' and r[5] == '1' and redis.call('EXISTS', 'skyfray:server:' .. r[1]) == 1 then
    local holds = 'skyfray:holds:' .. name
    redis.call('ZREMRANGEBYSCORE', holds, '-inf', now)
    if tonumber(r[2]) + redis.call('ZCARD', holds) < tonumber(r[3]) then
      redis.call('ZADD', holds, now + tonumber(ARGV[2]), ARGV[1])
      redis.call('PEXPIRE', holds, 2 * tonumber(ARGV[2]))
      local s = redis.call('HMGET', 'skyfray:server:' .. r[1], 'host', 'port')
      return {name, r[1], s[1], s[2]}
    end
  end
end
return false
)";

// ARGV: name, max, open, visible, ticket, hold ms, self, expiry ms.
// Returns {'taken'}, {'full'} or {'placed', server, host, port}.
const std::string kPlaceRoom = std::string(kNow) + R"(
local key = 'skyfray:room:' .. ARGV[1]
if redis.call('EXISTS', key) == 1 then return {'taken'} end
local best, bestLoad = nil, nil
for _, id in ipairs(redis.call('SMEMBERS', 'skyfray:servers')) do
  local s = redis.call('HMGET', 'skyfray:server:' .. id, 'seats', 'capacity')
  if not s[1] then
    redis.call('SREM', 'skyfray:servers', id)
  else
    local seats, capacity = tonumber(s[1]), tonumber(s[2])
    if capacity > 0 and seats + tonumber(ARGV[2]) <= capacity then
      local load = seats / capacity
      if not best or load < bestLoad or (load == bestLoad and id == ARGV[7]) then best, bestLoad = id, load end
    end
  end
end
if not best then return {'full'} end
redis.call('HSET', key, 'server', best, 'players', 0, 'max', ARGV[2], 'open', ARGV[3], 'visible', ARGV[4])
redis.call('PEXPIRE', key, ARGV[8])
redis.call('ZADD', 'skyfray:rooms', redis.call('INCR', 'skyfray:room-order'), ARGV[1])
redis.call('HINCRBY', 'skyfray:server:' .. best, 'seats', ARGV[2])
local holds = 'skyfray:holds:' .. ARGV[1]
redis.call('ZADD', holds, now + tonumber(ARGV[6]), ARGV[5])
redis.call('PEXPIRE', holds, 2 * tonumber(ARGV[6]))
local s = redis.call('HMGET', 'skyfray:server:' .. best, 'host', 'port')
return {'placed', best, s[1], s[2]}
)";

// ARGV: name, ticket ('' for a seat taken without a hold), players, max, open, visible,
// self, expiry ms. Returns 1, or 0 when the ticket holds no seat.
const std::string kSeat = std::string(kNow) + R"(
local holds = 'skyfray:holds:' .. ARGV[1]
if ARGV[2] ~= '' then
  local until_ = redis.call('ZSCORE', holds, ARGV[2])
  if not until_ or tonumber(until_) < now then return 0 end
  redis.call('ZREM', holds, ARGV[2])
end
local key = 'skyfray:room:' .. ARGV[1]
redis.call('HSET', key, 'server', ARGV[7], 'players', ARGV[3], 'max', ARGV[4], 'open', ARGV[5], 'visible', ARGV[6])
redis.call('PEXPIRE', key, ARGV[8])
if not redis.call('ZSCORE', 'skyfray:rooms', ARGV[1]) then
  redis.call('ZADD', 'skyfray:rooms', redis.call('INCR', 'skyfray:room-order'), ARGV[1])
end
return 1
)";

// ARGV: name, ticket, self. Returns {max, open, visible} when the ticket holds a seat in a
// room of this server, else nil.
const std::string kCheckTicket = std::string(kNow) + R"(
local until_ = redis.call('ZSCORE', 'skyfray:holds:' .. ARGV[1], ARGV[2])
if not until_ or tonumber(until_) < now then return false end
local r = redis.call('HMGET', 'skyfray:room:' .. ARGV[1], 'server', 'max', 'open', 'visible')
if r[1] ~= ARGV[3] then return false end
return {r[2], r[3], r[4]}
)";

// Hash fields come back as strings even when they hold numbers, while a script's own number comes
// back as an integer. Anything else, such as nil for a missing field, counts as 0.
int ToInt(const Reply& r) {
  if (r.type == Reply::Type::Integer) return static_cast<int>(r.integer);
  if (r.type == Reply::Type::String) return std::atoi(r.text.c_str());
  return 0;
}

}  // namespace

// redis_ and id_ are built from settings_, not from the moved parameter, so settings_ must stay
// declared before them. The id is "host:port" and names the server's key, so each server needs a
// public address of its own.
RedisRoomDirectory::RedisRoomDirectory(Settings settings, LocalRoomDirectory& local)
    : settings_(std::move(settings)),
      local_(local),
      redis_(settings_.redisHost, settings_.redisPort, settings_.timeoutMs),
      id_(settings_.publicHost + ":" + std::to_string(settings_.publicPort)) {
  std::random_device device;
  for (uint64_t& salt : ticketSalt_) salt = (static_cast<uint64_t>(device()) << 32) ^ device();
}

// Cuts off fractions: 2.5 s gives "2500", but anything under a millisecond gives "0", and PEXPIRE
// with 0 deletes the key at once.
std::string RedisRoomDirectory::Milliseconds(double seconds) const {
  return std::to_string(static_cast<long long>(seconds * 1000.0));
}

std::string RedisRoomDirectory::NewTicket() {
  // Unguessable: a ticket is all it takes to sit in a room that is closed or hidden.
  std::random_device device;
  uint64_t a = ((static_cast<uint64_t>(device()) << 32) ^ device()) ^ ticketSalt_[0];
  // The counter changes the mask for each ticket, so two tickets of this server would differ even
  // if the random device repeated its numbers.
  uint64_t b = ((static_cast<uint64_t>(device()) << 32) ^ device()) ^ (ticketSalt_[1] + ++ticketCount_);
  // Two 64-bit halves of 16 hex digits each, plus the terminating zero.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return text;
}

// Warns once per outage; Tick clears the flag when the connection is back.
void RedisRoomDirectory::Lost() {
  if (saidUnreachable_) return;
  saidUnreachable_ = true;
  Log::Warning("the room directory at " + settings_.redisHost + ":" + std::to_string(settings_.redisPort) +
               " cannot be reached (" + redis_.lastError() + "); serving this server's rooms alone until it is back");
}

RedisConnection::Reply RedisRoomDirectory::Script(const char* source, std::vector<std::string> args) {
  // The "0" tells EVAL that no key names follow, so all args reach the script as ARGV, in the
  // order given in the comment above each script.
  std::vector<std::string> command = {"EVAL", source, "0"};
  command.insert(command.end(), args.begin(), args.end());
  // A script error leaves the connection open and is only logged; callers must therefore check
  // both connected() and ok().
  Reply r = redis_.Command(command);
  if (!redis_.connected()) Lost();
  else if (!r.ok()) Log::Warning("the room directory answered with an error: " + r.text);
  return r;
}

// Field names must match those the scripts read, and the flags must be exactly "1" or "0", because
// kFindSeat compares them with '1'.
std::vector<std::string> RedisRoomDirectory::RoomFields(const RoomEntry& room) const {
  return {"server", id_, "players", std::to_string(room.players), "max", std::to_string(room.maxPlayers),
          "open", room.open ? "1" : "0", "visible", room.visible ? "1" : "0"};
}

RoomDirectory::Placement RedisRoomDirectory::FindSeat() {
  if (!redis_.connected()) return local_.FindSeat();
  std::string ticket = NewTicket();
  Reply r = Script(kFindSeat.c_str(), {ticket, Milliseconds(settings_.seatHoldSeconds)});
  // If the reply was lost after the script had run, its hold stays in Redis and runs out after
  // seatHoldSeconds.
  if (!redis_.connected() || !r.ok()) return local_.FindSeat();
  // When no room has a free seat the script returns false, which arrives as nil and not as an
  // array.
  if (r.type != Reply::Type::Array || r.elements.size() < 4) return {Outcome::NoRoom};
  Placement p{Outcome::Elsewhere, r.elements[0].text};
  p.ticket = ticket;
  // A room on this server is returned without host and port. The ticket still goes along, because
  // the script has recorded a hold that Seat has to use up.
  if (r.elements[1].text == id_) {
    p.outcome = Outcome::Here;
    return p;
  }
  p.host = r.elements[2].text;
  p.port = static_cast<uint16_t>(ToInt(r.elements[3]));
  return p;
}

// Apart from a taken name, the local answer counts only while Redis is away: a server without
// space must still ask the directory, which may place the room elsewhere.
RoomDirectory::Placement RedisRoomDirectory::PlaceRoom(const RoomEntry& room) {
  // A name in use here is taken whatever the directory says.
  if (Placement mine = local_.PlaceRoom(room); mine.outcome == Outcome::NameTaken || !redis_.connected()) return mine;
  std::string ticket = NewTicket();
  // The script takes the server with the lowest share of seats in use among those the whole room
  // fits on; this server wins a tie. For a room of 20, a server at 40 of 100 (0.4) beats one at 30
  // of 60 (0.5). For a room of 70 neither has space and the verdict is "full".
  Reply r = Script(kPlaceRoom.c_str(),
                   {room.name, std::to_string(room.maxPlayers), room.open ? "1" : "0", room.visible ? "1" : "0", ticket,
                    Milliseconds(settings_.seatHoldSeconds), id_, Milliseconds(settings_.expirySeconds)});
  if (!redis_.connected() || !r.ok() || r.type != Reply::Type::Array || r.elements.empty()) return local_.PlaceRoom(room);
  const std::string& verdict = r.elements[0].text;
  if (verdict == "taken") return {Outcome::NameTaken, room.name};
  // A "placed" verdict needs all four elements; a shorter answer is treated like "full" so that
  // the reads below stay in range.
  if (verdict == "full" || r.elements.size() < 4) return {Outcome::Full, room.name};
  Placement p{r.elements[1].text == id_ ? Outcome::Here : Outcome::Elsewhere, room.name};
  p.ticket = ticket;
  p.host = r.elements[2].text;
  p.port = static_cast<uint16_t>(ToInt(r.elements[3]));
  return p;
}

// The script removes the hold and writes the player count in one step, so FindSeat, which adds the
// two together, never sees one change without the other. A ticket therefore works once. An empty
// ticket skips the hold check and only writes the room's fields.
bool RedisRoomDirectory::Seat(const RoomEntry& room, const std::string& ticket) {
  if (!redis_.connected()) return local_.Seat(room, ticket);
  Reply r = Script(kSeat.c_str(), {room.name, ticket, std::to_string(room.players), std::to_string(room.maxPlayers),
                                   room.open ? "1" : "0", room.visible ? "1" : "0", id_,
                                   Milliseconds(settings_.expirySeconds)});
  // Lost on the way: the server decides alone, as it does while the directory is away.
  if (!redis_.connected() || !r.ok()) return ticket.empty() || local_.Seat(room, ticket);
  return ToInt(r) == 1;
}

// Only looks at the hold and leaves it in place for Seat. While Redis is away the answer is false,
// since there is no hold to check against.
bool RedisRoomDirectory::CheckTicket(const std::string& name, const std::string& ticket, RoomEntry& room) {
  if (!redis_.connected() || ticket.empty()) return false;
  Reply r = Script(kCheckTicket.c_str(), {name, ticket, id_});
  if (r.type != Reply::Type::Array || r.elements.size() < 3) return false;
  room.name = name;
  room.maxPlayers = ToInt(r.elements[0]);
  room.open = r.elements[1].text == "1";
  room.visible = r.elements[2].text == "1";
  // A missing max reads as 0 and fails the check. By then `room` has been overwritten, so callers
  // should use it only when the result is true.
  return room.maxPlayers > 0;
}

// Frees the seat at once; otherwise the hold would count against the room until it ran out. ZREM
// on a ticket already used or expired does nothing.
void RedisRoomDirectory::Release(const std::string& name, const std::string& ticket) {
  if (redis_.connected() && !ticket.empty()) redis_.Command({"ZREM", "skyfray:holds:" + name, ticket});
}

void RedisRoomDirectory::RoomChanged(const RoomEntry& room) {
  if (!redis_.connected()) return;
  std::vector<std::string> set = {"HSET", "skyfray:room:" + room.name};
  for (std::string& field : RoomFields(room)) set.push_back(std::move(field));
  // HSET creates the key anew if it has expired, and a new key has no expiry. PEXPIRE must follow,
  // or the room would stay listed after its server died.
  redis_.Pipeline({set, {"PEXPIRE", "skyfray:room:" + room.name, Milliseconds(settings_.expirySeconds)}});
  if (!redis_.connected()) Lost();
}

// Deleting the room's hash frees the name, since kPlaceRoom tests only whether that key exists.
// The holds go too, so a later room of the same name does not start with old ones.
void RedisRoomDirectory::RoomClosed(const std::string& name) {
  if (!redis_.connected()) return;
  redis_.Pipeline({{"DEL", "skyfray:room:" + name, "skyfray:holds:" + name}, {"ZREM", "skyfray:rooms", name}});
  if (!redis_.connected()) Lost();
}

void RedisRoomDirectory::Tick(double now, const std::vector<RoomEntry>& rooms, int seatsInUse) {
  if (now < nextHeartbeat_) return;
  // Set before trying to connect, so failed attempts are a heartbeat apart as well; each one may
  // block the caller for the connect timeout. By default keys last 3 s and beats come every 1 s,
  // so one missed beat does not drop the server.
  nextHeartbeat_ = now + settings_.heartbeatSeconds;
  if (!redis_.connected()) {
    std::string error;
    if (!redis_.Reconnect(error)) {
      // The flag is set on failure as well as on success: it records that a first attempt was
      // made, not that Redis answered.
      if (!everReached_) {
        // The first attempt speaks even before there was anything to lose.
        everReached_ = true;
        Lost();
      }
      return;
    }
    // Stays silent on a first connection that had no failure before it.
    if (saidUnreachable_) Log::Info("the room directory is back: registering " + std::to_string(rooms.size()) + " rooms");
    saidUnreachable_ = false;
    everReached_ = true;
  }
  Register(rooms, seatsInUse);
}

// Writes the full state each time instead of changes, so one call restores everything after keys
// expired or Redis lost its data. The server's own seat count replaces whatever kPlaceRoom added
// since the last heartbeat.
void RedisRoomDirectory::Register(const std::vector<RoomEntry>& rooms, int seatsInUse) {
  std::string serverKey = "skyfray:server:" + id_;
  std::string expiry = Milliseconds(settings_.expirySeconds);
  std::vector<std::vector<std::string>> commands = {
      {"HSET", serverKey, "host", settings_.publicHost, "port", std::to_string(settings_.publicPort), "seats",
       std::to_string(seatsInUse), "capacity", std::to_string(settings_.capacitySeats)},
      {"PEXPIRE", serverKey, expiry},
      {"SADD", "skyfray:servers", id_}};
  // Three commands per room on top of three for the server: 50 rooms make 153, all in one round
  // trip. A room without a place in the list gets score 0, ahead of those numbered from 1 by INCR,
  // so FindSeat tries it first.
  for (const RoomEntry& room : rooms) {
    std::vector<std::string> set = {"HSET", "skyfray:room:" + room.name};
    for (std::string& field : RoomFields(room)) set.push_back(std::move(field));
    commands.push_back(std::move(set));
    commands.push_back({"PEXPIRE", "skyfray:room:" + room.name, expiry});
    // Rooms registered again after an outage keep their place if they still have one.
    commands.push_back({"ZADD", "skyfray:rooms", "NX", "0", room.name});
  }
  redis_.Pipeline(commands);
  if (!redis_.connected()) Lost();
}

std::vector<RedisRoomDirectory::ServerInfo> RedisRoomDirectory::Servers(RedisConnection& redis) {
  std::vector<ServerInfo> out;
  Reply ids = redis.Command({"SMEMBERS", "skyfray:servers"});
  // A failed SMEMBERS has no elements, so the result is empty just as when no server is
  // registered; callers that care must check the connection.
  for (const Reply& id : ids.elements) {
    Reply s = redis.Command({"HMGET", "skyfray:server:" + id.text, "seats", "capacity"});
    // The set may still name a server whose hash has expired. It is skipped here but not removed;
    // kPlaceRoom does that.
    if (s.elements.size() < 2 || s.elements[0].type == Reply::Type::Nil) continue;
    out.push_back({id.text, ToInt(s.elements[0]), ToInt(s.elements[1])});
  }
  return out;
}

// Lists rooms in the order FindSeat tries them. Each room is a separate read, so the list is no
// single snapshot, and a connection lost midway leaves it short.
std::vector<RedisRoomDirectory::RoomInfo> RedisRoomDirectory::Rooms(RedisConnection& redis) {
  std::vector<RoomInfo> out;
  Reply names = redis.Command({"ZRANGE", "skyfray:rooms", "0", "-1"});
  for (const Reply& name : names.elements) {
    Reply r = redis.Command({"HMGET", "skyfray:room:" + name.text, "server", "players", "max"});
    if (r.elements.size() < 3 || r.elements[0].type == Reply::Type::Nil) continue;
    out.push_back({name.text, r.elements[0].text, ToInt(r.elements[1]), ToInt(r.elements[2])});
  }
  return out;
}
