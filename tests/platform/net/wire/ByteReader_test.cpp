/*
 * Writes integers with ByteWriter and reads them back in the same order, then reads once past the
 * end.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/wire/ByteReader.h"
#include "platform/net/wire/ByteWriter.h"

namespace {

TEST(ByteReader, NumbersRoundTripAtTheirLimits) {
  std::vector<uint8_t> bytes;
  ByteWriter w(bytes);
  // The lowest int32_t is spelled as a subtraction because 2147483648 does not fit an int.
  for (int32_t v : {0, 1, -1, 63, -64, 64, 2147483647, -2147483647 - 1}) w.VarInt(v);
  w.VarUint(4294967295u);
  ByteReader r(bytes.data(), bytes.size());
  for (int32_t v : {0, 1, -1, 63, -64, 64, 2147483647, -2147483647 - 1}) EXPECT_EQ(r.VarInt(), v);
  EXPECT_EQ(r.VarUint(), 4294967295u);
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.atEnd());
  // Reaching the end leaves ok() true; only this further read, which yields 0, clears it.
  EXPECT_EQ(r.U8(), 0);
  EXPECT_FALSE(r.ok());
}

}  // namespace
