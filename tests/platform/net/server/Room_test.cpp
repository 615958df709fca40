#include <gtest/gtest.h>

#include "platform/net/server/Room.h"

namespace {

std::vector<uint8_t> Bytes(uint8_t tag) { return {tag}; }

std::vector<uint8_t> Buffered(const Room& room) {
  std::vector<uint8_t> out;
  room.ForEachBuffered([&](const std::vector<uint8_t>& b) { out.push_back(b[0]); });
  return out;
}

// A full buffer drops its oldest call, never a creation however many stand ahead of it, and
// an object removed later takes exactly its own entries with it.
TEST(Room, AFullBufferDropsTheOldestCallAndKeepsEveryCreation) {
  Room room("r", true, true, 20);
  room.AddObject(1, 10000, 1, Bytes('A'));
  room.AddObject(1, 10001, 1, Bytes('B'));
  EXPECT_FALSE(room.BufferCall(10000, Bytes('1'), 3));
  room.AddObject(1, 10002, 1, Bytes('C'));
  EXPECT_FALSE(room.BufferCall(10001, Bytes('2'), 3));
  EXPECT_FALSE(room.BufferCall(10000, Bytes('3'), 3));
  EXPECT_TRUE(room.BufferCall(10002, Bytes('4'), 3));
  EXPECT_EQ(Buffered(room), (std::vector<uint8_t>{'A', 'B', 'C', '2', '3', '4'}));
  EXPECT_EQ(room.bufferedBytes(), 6u);

  room.RemoveObject(10000);
  EXPECT_EQ(Buffered(room), (std::vector<uint8_t>{'B', 'C', '2', '4'}));
  // The evicted call's object can still go without trouble, and the count of calls is right:
  // two more calls fit before the next eviction.
  EXPECT_FALSE(room.BufferCall(10001, Bytes('5'), 3));
  EXPECT_TRUE(room.BufferCall(10001, Bytes('6'), 3));
  EXPECT_EQ(Buffered(room), (std::vector<uint8_t>{'B', 'C', '4', '5', '6'}));
  EXPECT_EQ(room.objectCount(), 2);
  EXPECT_EQ(room.ObjectsOf(1), 2);
  EXPECT_EQ(room.ObjectsOf(2), 0);
}

// A replay reads [cursor, end): entries dropped while it runs are skipped, entries buffered
// after it began are not part of it.
TEST(Room, AReplayCursorSkipsWhatWentAndStopsAtItsEnd) {
  Room room("r", true, true, 20);
  room.AddObject(1, 10000, 1, Bytes('A'));
  room.AddObject(1, 10001, 1, Bytes('B'));
  room.BufferCall(10000, Bytes('1'), 100);
  uint64_t end = room.bufferEnd();
  room.BufferCall(10001, Bytes('2'), 100);

  uint64_t cursor = 0, sequence = 0;
  const std::vector<uint8_t>* first = room.NextBuffered(cursor, end, sequence);
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)[0], 'A');
  cursor = sequence + 1;
  room.RemoveObject(10001);
  std::vector<uint8_t> rest;
  while (const std::vector<uint8_t>* next = room.NextBuffered(cursor, end, sequence)) {
    rest.push_back((*next)[0]);
    cursor = sequence + 1;
  }
  EXPECT_EQ(rest, (std::vector<uint8_t>{'1'}));
}

}  // namespace
