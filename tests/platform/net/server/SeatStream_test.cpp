#include <vector>

#include <enet/enet.h>
#include <gtest/gtest.h>

#include "platform/net/server/SeatStream.h"

namespace {

ENetPacket* PacketOf(size_t bytes) {
  std::vector<uint8_t> data(bytes, 7);
  return enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE);
}

// Packets of 10, 20 and 30 bytes, kept within 50 bytes: the first has gone by the third.
TEST(SeatStream, SendsOnOnlyFromAPacketBoundaryItStillKeeps) {
  SeatStream stream(50);
  ENetPacket* before = PacketOf(5);
  EXPECT_FALSE(stream.Send(nullptr, 0, before));
  EXPECT_EQ(before->referenceCount, 0u) << "kept though not recording yet";
  enet_packet_destroy(before);
  stream.Start();
  for (size_t size : {10u, 20u, 30u}) EXPECT_FALSE(stream.Send(nullptr, 0, PacketOf(size)));
  EXPECT_EQ(stream.sent(), 60u);

  struct Case {
    uint64_t offset;
    bool resumable;
    size_t packets;
  };
  const Case cases[] = {
      {60, true, 0},   // has everything
      {30, true, 1},   // missed the last
      {10, true, 2},   // missed the last two
      {0, false, 0},   // the first is no longer kept
      {15, false, 0},  // inside a packet: not an offset either end counts
      {70, false, 0},  // more than was ever sent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    std::vector<ENetPacket*> out;
    EXPECT_EQ(stream.Since(c.offset, out), c.resumable);
    EXPECT_EQ(out.size(), c.packets);
    if (c.packets > 0) {
      EXPECT_EQ(out.back()->dataLength, 30u);
    }
  }

  // Moving a seat's stream to its new connection keeps everything it had.
  SeatStream moved = std::move(stream);
  std::vector<ENetPacket*> out;
  EXPECT_TRUE(moved.Since(10, out));
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(moved.sent(), 60u);
  EXPECT_EQ(stream.sent(), 0u);
}

}  // namespace
