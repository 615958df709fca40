#pragma once

#include <cstdint>
#include <string>

#include "platform/net/wire/Protocol.h"

// How a room server runs. Tests shorten the timings.
struct ServerConfig {
  std::string bindAddress = "127.0.0.1";
  uint16_t port = protocol::kDefaultPort;  // 0 picks a free port
  int maxRooms = 100;
  // The application and version served; a client must say the same in its hello. The
  // program that runs the server sets them (tests leave both empty on both sides).
  std::string appId;
  std::string appVersion;

  // Positions are gathered and sent on at this period, one datagram per recipient; calls
  // and room events go out at the end of the round that received them.
  double positionTickSeconds = 0.05;
  // Under load a round starts at most this often, so that one round handles many packets.
  double minimumRoundSeconds = 0.001;

  // Per connection: messages a second and the burst allowed above that, bytes likewise.
  double messagesPerSecond = 300.0;
  double messageBurst = 600.0;
  double bytesPerSecond = 64.0 * 1024.0;
  double byteBurst = 128.0 * 1024.0;
  // Messages refused for the rate, beyond what the same rate forgives, before the
  // connection is closed.
  double floodAllowance = 600.0;

  // A connection must say hello within this time.
  double helloTimeoutSeconds = 5.0;
  // Buffered calls kept per room; beyond it the oldest call (never a creation) is dropped.
  int maxBufferedCalls = 8192;
};
