/*
 * Formats a selection of the counters, with the median and 99th percentile relay latency, as one
 * line of text. Refused creations and joins, lagging disconnects and datagram counts are left out
 * and have to be read from their fields.
 */
#include "platform/net/server/ServerStats.h"

#include <cstdio>

std::string ServerStats::Summary() const {
  char line[512];
  // Arguments must follow the order of the format string. The casts make uint64_t fit %llu on
  // platforms where it is another type. Latencies are scaled from seconds to microseconds: 0.00025
  // prints as 250.
  std::snprintf(line, sizeof line,
                "connections %llu (refused %llu), packets %llu, malformed %llu, forged %llu, stale %llu, "
                "throttled %llu, flood disconnects %llu, refused nicknames %llu, relayed calls %llu, "
                "relay p50 %.0f us p99 %.0f us, seats held %llu (back %llu, released %llu), refused rejoins %llu",
                static_cast<unsigned long long>(connections), static_cast<unsigned long long>(refusedConnections),
                static_cast<unsigned long long>(packets), static_cast<unsigned long long>(malformedPackets),
                static_cast<unsigned long long>(forgedMessages), static_cast<unsigned long long>(staleMessages),
                static_cast<unsigned long long>(throttledMessages), static_cast<unsigned long long>(floodDisconnects),
                static_cast<unsigned long long>(refusedNicknames), static_cast<unsigned long long>(relayedCalls),
                relayLatency.Percentile(0.5) * 1e6, relayLatency.Percentile(0.99) * 1e6,
                static_cast<unsigned long long>(heldSeats), static_cast<unsigned long long>(rejoins),
                static_cast<unsigned long long>(releasedSeats), static_cast<unsigned long long>(refusedRejoins));
  return line;
}
