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

// Calls of one slot replace one another; slots differ by view, method slot and argument, and
// a slot keeping several drops only its oldest. What stays keeps the order it was sent in,
// after its object's creation, and goes with its object.
TEST(Room, ACallReplacesOnlyTheOlderCallsOfItsOwnSlot) {
  using Slot = Room::CallSlot;
  const int32_t plane = 10000, other = 20000, feed = 43;
  const int kShow = 7;  // the method slot a show and a hide share
  struct Call {
    int32_t group;
    uint8_t tag;
    Slot slot;
  };
  const std::vector<Call> calls = {
      {plane, 's', {plane, 1, 0, 1}},         // skin, replaced below
      {other, 't', {other, 1, 0, 1}},         // another view's skin stays
      {plane, 'h', {plane, 2, 0, 1}},         // another method's slot stays
      {plane, 'e', {plane, kShow, plane + 2, 1}},  // shield shown, replaced by its hide
      {plane, 'm', {plane, kShow, plane + 1, 1}},  // another object of the view stays
      {plane, 'S', {plane, 1, 0, 1}},
      {plane, 'd', {plane, kShow, plane + 2, 1}},
      {plane, 'o', {}},                       // kept whatever follows
      {plane, 'o', {}},
      {feed, '1', {feed, 3, 0, 2}},
      {feed, '2', {feed, 3, 0, 2}},
      {feed, '3', {feed, 3, 0, 2}},
  };
  Room room("r", true, true, 20);
  room.AddObject(1, plane, 3, Bytes('P'));
  room.AddObject(2, other, 1, Bytes('Q'));
  for (const Call& c : calls) EXPECT_FALSE(room.BufferCall(c.group, Bytes(c.tag), 100, c.slot)) << c.tag;
  EXPECT_EQ(Buffered(room), (std::vector<uint8_t>{'P', 'Q', 't', 'h', 'm', 'S', 'd', 'o', 'o', '2', '3'}));
  EXPECT_EQ(room.bufferedBytes(), 11u);

  room.RemoveObject(plane);
  EXPECT_EQ(Buffered(room), (std::vector<uint8_t>{'Q', 't', '2', '3'}));
  // A slot emptied with its object starts afresh; the feed's slot lives on.
  room.AddObject(1, plane, 3, Bytes('P'));
  room.BufferCall(plane, Bytes('s'), 100, {plane, 1, 0, 1});
  room.BufferCall(feed, Bytes('4'), 100, {feed, 3, 0, 2});
  EXPECT_EQ(Buffered(room), (std::vector<uint8_t>{'Q', 't', '3', 'P', 's', '4'}));
}

// A thousand lives of one airplane cost the buffer what one does, and the cap, which counts
// only what is kept, is never reached for it.
TEST(Room, ReplacedCallsDoNotPileUp) {
  Room room("r", true, true, 20);
  room.AddObject(1, 10000, 3, Bytes('P'));
  for (int life = 0; life < 1000; ++life) {
    EXPECT_FALSE(room.BufferCall(10000, Bytes('s'), 8, {10000, 1, 0, 1}));
    EXPECT_FALSE(room.BufferCall(10000, Bytes('h'), 8, {10000, 2, 0, 1}));
    EXPECT_FALSE(room.BufferCall(43, Bytes('k'), 8, {43, 3, 0, 6}));
  }
  EXPECT_EQ(room.bufferedCount(), 1u + 1u + 1u + 6u);
}

// A leaving master's pickups go to the next master with their buffered creation; its other
// objects go; a pickup of a room left empty goes with it.
TEST(Room, TheMastersPickupsPassToTheNextMasterAndEverythingElseOfItsGoes) {
  Room room("r", true, true, 20);
  room.AddPlayer(11, "Ann", 0);
  room.AddPlayer(12, "Bob", 0);
  room.AddObject(1, 10000, 2, Bytes('P'));                   // Ann's airplane
  room.AddObject(1, 10002, 1, Bytes('H'), true);             // a pickup she placed
  room.AddObject(2, 20000, 1, Bytes('Q'));                   // Bob's airplane
  bool masterChanged = false;
  EXPECT_EQ(room.RemovePlayer(1, masterChanged), (std::vector<int32_t>{10000}));
  EXPECT_TRUE(masterChanged);
  EXPECT_EQ(room.master(), 2);
  ASSERT_NE(room.FindView(10002), nullptr);
  EXPECT_EQ(room.FindView(10002)->owner, 2);
  EXPECT_EQ(room.FindView(10000), nullptr);
  EXPECT_EQ(room.ObjectsOf(2), 2);
  EXPECT_EQ(room.ObjectsOf(1), 0);
  EXPECT_EQ(Buffered(room), (std::vector<uint8_t>{'H', 'Q'}));

  EXPECT_EQ(room.RemovePlayer(2, masterChanged), (std::vector<int32_t>{10002, 20000}));
  EXPECT_FALSE(masterChanged);
  EXPECT_EQ(room.objectCount(), 0);
  EXPECT_EQ(room.bufferedCount(), 0u);
}

// A dropped master's seat is held, but the room must not wait for it: the pickups go with the
// role to the next person, never to a bot, and the held airplane stays its own.
TEST(Room, AMasterWhoseSeatIsHeldHandsItsPickupsOn) {
  Room room("r", true, true, 20);
  room.AddPlayer(11, "Ann", 0);
  room.AddBot("Bot Ace", 10, 1, 2);
  room.AddPlayer(13, "Cy", 0);
  room.AddObject(1, 10000, 2, Bytes('P'));        // Ann's airplane
  room.AddObject(1, 10002, 1, Bytes('H'), true);  // a pickup she placed
  ASSERT_TRUE(room.SetAway(1, true));
  EXPECT_EQ(room.master(), 3);
  EXPECT_EQ(room.FindView(10002)->owner, 3);
  EXPECT_EQ(room.FindView(10000)->owner, 1);
  // Back in her seat, she is not master again while Cy is there.
  EXPECT_FALSE(room.SetAway(1, false));
  EXPECT_EQ(room.master(), 3);
  EXPECT_EQ(room.FindView(10002)->owner, 3);
}

}  // namespace
