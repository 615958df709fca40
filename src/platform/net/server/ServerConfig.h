#pragma once

#include <cstdint>
#include <string>

#include "platform/net/wire/Protocol.h"

// How a room server runs. Tests shorten the timings.
struct ServerConfig {
  std::string bindAddress = "127.0.0.1";
  uint16_t port = protocol::kDefaultPort;  // 0 picks a free port
  int maxRooms = 100;
  // A shared room directory ("redis://HOST:PORT"), or empty for a server that is its own.
  std::string directory;
  // This server's address as players reach it, told to the directory; empty host: the bind
  // address, port 0: the port it listens on.
  std::string publicHost;
  uint16_t publicPort = 0;
  double directoryHeartbeatSeconds = 1.0;
  double directoryExpirySeconds = 3.0;
  // The application and version served; a client must say the same in its hello. The
  // program that runs the server sets them (tests leave both empty on both sides).
  std::string appId;
  std::string appVersion;

  // Positions are gathered and sent on at this period, one datagram per recipient; calls
  // and room events go out at the end of the round that received them.
  double positionTickSeconds = 0.05;
  // Under load a round starts at most this often, so that one round handles many packets.
  // Kept short: what one round reads leaves one message after another, so a packet waiting
  // out a long round only lengthens the queue in front of it. Batching for one recipient
  // across a round is rare in a match (each packet goes to its own room's players), so a
  // millisecond saved next to nothing and cost the relay's tail; shorter than this, the
  // wake-ups for each round cost more of the core than they save (a quarter of a millisecond
  // took 20 rooms of plain traffic past half a core).
  double minimumRoundSeconds = 0.0005;
  // At the debug log level, the relay's latency over each such interval is logged.
  double statsLogSeconds = 2.0;

  // The bot fill of rooms whose creator did not choose one (rooms a shared directory placed
  // here); 0: none. A room's creator sends its own with the creation.
  int defaultBotFill = 0;

  // Per connection: messages a second and the burst allowed above that, bytes likewise.
  double messagesPerSecond = 300.0;
  double messageBurst = 600.0;
  double bytesPerSecond = 64.0 * 1024.0;
  double byteBurst = 128.0 * 1024.0;
  // Messages refused for the rate, beyond what the same rate forgives, before the
  // connection is closed.
  double floodAllowance = 600.0;

  // A connection must say hello within this time; the game's client says it at once.
  double helloTimeoutSeconds = 2.0;
  // A connection request whose handshake has not finished by then is dropped: a slot held by
  // someone who never answers is a slot a player cannot have.
  double halfOpenTimeoutSeconds = 2.0;
  // Peers from one address, half-open ones included (a household behind one router shares one).
  int maxConnectionsPerAddress = 32;
  // Slots kept free during a flood of connection requests: the oldest half-open ones go first.
  int freeSlotReserve = 64;

  // Buffered calls kept per room; beyond it the oldest call (never a creation) is dropped. The
  // catalogue's buffer kinds keep a room's state calls to one per slot, so a fair match stays
  // far below it; it bounds what a room's live objects and their kept calls can hold.
  int maxBufferedCalls = 8192;
  // Live networked objects per player and per room; creations beyond them are refused.
  int maxObjectsPerPlayer = 256;
  int maxObjectsPerRoom = 2048;
  // Creations a second per player: the fastest gun fully upgraded fires 50 shots a second,
  // with room for hit effects and an explosion.
  double creationsPerSecond = 60.0;
  double creationBurst = 60.0;
  // What a player's device sends in answer to one object another player created (a hit:
  // health, damage number, sound, hit effect and its removal) is credited to its own
  // message allowance, so that being shot at never gets anyone throttled.
  double answerCredit = 6.0;

  // Bytes waiting for one connection (handed to the transport and not yet acknowledged, and
  // room traffic held behind a replay). A client that falls this far behind is disconnected.
  size_t maxQueuedBytes = 4 * 1024 * 1024;
  // A late joiner's replay is streamed: at most this much of it is in flight at once.
  size_t replayWindowBytes = 64 * 1024;
  // Joins are charged by the replay they cost: bytes a second and the burst above it.
  double joinBytesPerSecond = 512.0 * 1024.0;
  double joinByteBurst = 4.0 * 1024.0 * 1024.0;
  double joinBaseBytes = 1024.0;

  // A player whose connection drops (not one who leaves) keeps its seat this long: its number,
  // objects, score and the room's traffic meanwhile, for a rejoin with its seat token. 0 turns
  // it off: a drop is a leave at once.
  double seatHoldSeconds = 10.0;
  // The room traffic kept per seat for a client that comes back: what it may have missed.
  size_t seatStreamBytes = 512 * 1024;
};
