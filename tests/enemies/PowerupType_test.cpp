// The kinds are numbered one way for the airplane and another way on the wire; a mix-up turns
// a shield into a nitro for the other players.
#include <gtest/gtest.h>

#include "enemies/PowerupType.h"

namespace {

TEST(PowerupTypeTest, EachKindHasItsNumberAndItsWireCode) {
  struct Row {
    PowerupType type;
    int number;  // what Airplane::Powerup is handed
    int wire;    // what the room message carries
  };
  const Row rows[] = {
      {PowerupType::Health, 0, 0},
      {PowerupType::Shield, 1, 2},
      {PowerupType::Nitro, 2, 1},
      {PowerupType::Coin, 3, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.number);
    EXPECT_EQ(static_cast<int>(r.type), r.number);
    EXPECT_EQ(PowerupWireCode(r.type), r.wire);
    EXPECT_EQ(PowerupFromWireCode(r.wire), r.type);
  }
  for (int unknown : {-1, 4, 1000}) EXPECT_FALSE(PowerupFromWireCode(unknown)) << unknown;
}

}  // namespace
