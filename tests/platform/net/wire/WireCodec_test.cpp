#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/NetTestRig.h"
#include "platform/net/wire/ByteWriter.h"
#include "platform/net/wire/WireCodec.h"

namespace {

std::vector<uint8_t> Bytes(const wire::ClientMessage& m) {
  std::vector<uint8_t> out;
  WireCodec::Encode(m, out);
  return out;
}

std::vector<uint8_t> Bytes(const wire::ServerMessage& m) {
  std::vector<uint8_t> out;
  WireCodec::Encode(m, out);
  return out;
}

std::vector<wire::ClientMessage> ClientSamples() {
  return {
      wire::Hello{1, "skyfray", "0.1.0", 0xDEADBEEF},
      wire::SetNickname{"Zoë"},
      wire::JoinRandom{},
      wire::CreateRoom{"Room 731", true, false, 20},
      wire::LeaveRoom{},
      wire::SetScore{-42},
      wire::CreateObject{2, 10000, 3, {1.5f, -2.0f, 0.25f}, {0.7071f, 0.0f, 0.0f, 0.7071f}},
      wire::DestroyObject{10002},
      wire::ObjectRemoved{2147483647},
      wire::CallRequest{43, 3, CallTarget::All, {1.5f, glm::vec3(1, 2, 3), int32_t{-7}, true, std::string("ok")}},
      wire::Positions{{{10000, {1.0f, 2.0f, 0.0f}, {1, 0, 0, 0}, true, {3.0f, -4.0f}, true, 65535}}},
      wire::SceneRequest{"FFA"},
      wire::Rejoin{"Room 1", "00112233445566778899aabbccddeeff", (uint64_t{1} << 40) + 5},
  };
}

std::vector<wire::ServerMessage> ServerSamples() {
  return {
      wire::Welcome{},
      wire::Refused{"version 0.0.1 is not served here"},
      wire::JoinFailed{wire::JoinKind::Create, 2, "taken"},
      wire::Joined{"Room 1", 2, 1, 20, "FFA", {{1, "Ann", 5}, {2, "Bob", 0}}},
      wire::PlayerEntered{{3, "Cid", 7}},
      wire::PlayerLeft{3},
      wire::MasterSwitched{2},
      wire::PlayerNickname{2, "Bobby"},
      wire::PlayerScore{2, 99},
      wire::ObjectCreated{2, 1, 20000, 3, {1, 2, 3}, {1, 0, 0, 0}},
      wire::ObjectDestroyed{20000},
      wire::CallRelay{20000, 3, {2.5f, glm::vec3(4, 5, 6), int32_t{20000}, false}},
      wire::Positions{{{20000, {-3.0f, 1000.0f, 2.0f}, {0.5f, 0.5f, 0.5f, 0.5f}, false, {}}}},
      wire::LeftRoom{},
      wire::SceneChanged{"FFA"},
      wire::Joined{"Room 2", 3, 1, 8, "", {{1, "Ann", 0}}, "00112233445566778899aabbccddeeff", 10000},
      wire::Rejoined{(uint64_t{1} << 33) + 7},
      wire::RejoinFailed{"no seat is held for you"},
  };
}

TEST(WireCodec, EveryMessageSurvivesTheTripInOnePacket) {
  WireCodec codec(TestCatalogue());
  std::vector<uint8_t> packet;
  for (const auto& m : ClientSamples()) WireCodec::Encode(m, packet);
  std::vector<wire::ClientMessage> back;
  ASSERT_TRUE(codec.DecodeClientPacket(packet.data(), packet.size(), back));
  ASSERT_EQ(back.size(), ClientSamples().size());
  for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(Bytes(back[i]), Bytes(ClientSamples()[i])) << "message " << i;

  packet.clear();
  for (const auto& m : ServerSamples()) WireCodec::Encode(m, packet);
  std::vector<wire::ServerMessage> serverBack;
  ASSERT_TRUE(codec.DecodeServerPacket(packet.data(), packet.size(), serverBack));
  ASSERT_EQ(serverBack.size(), ServerSamples().size());
  for (size_t i = 0; i < serverBack.size(); ++i) EXPECT_EQ(Bytes(serverBack[i]), Bytes(ServerSamples()[i])) << i;
  auto& call = std::get<wire::CallRelay>(serverBack[11]);
  EXPECT_EQ(std::get<glm::vec3>(call.args[1]), glm::vec3(4, 5, 6));
  EXPECT_EQ(std::get<int32_t>(call.args[2]), 20000);
}

// Every proper prefix of a valid packet is rejected: the decoder never reads past its input
// and never accepts half a message.
TEST(WireCodec, EveryTruncationIsRejected) {
  WireCodec codec(TestCatalogue());
  for (const auto& m : ClientSamples()) {
    std::vector<uint8_t> bytes = Bytes(m);
    std::vector<wire::ClientMessage> out;
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(codec.DecodeClientPacket(bytes.data(), n, out)) << n;
  }
  for (const auto& m : ServerSamples()) {
    std::vector<uint8_t> bytes = Bytes(m);
    std::vector<wire::ServerMessage> out;
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(codec.DecodeServerPacket(bytes.data(), n, out)) << n;
  }
}

TEST(WireCodec, MalformedInputIsRejected) {
  WireCodec codec(TestCatalogue());
  auto withFloat = [](float f) {
    std::vector<uint8_t> b;
    ByteWriter w(b);
    w.U8(10);  // a call request
    w.VarInt(43);
    w.VarUint(0);
    w.U8(0);
    w.U8(1);
    w.U8(static_cast<uint8_t>(NetType::Float));
    w.F32(f);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty packet", {}},
      {"type zero", {0}},
      {"unknown type", {200}},
      {"overlong number", {8, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
      {"number over 32 bits", {8, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}},
      {"bool that is not 0 or 1", {4, 1, 'R', 2, 1, 20}},
      {"string not UTF-8", {2, 2, 0xC3, 0x28}},
      {"string over the wire limit", {2, 0x80, 0x02}},
      {"not-a-number float", withFloat(std::numeric_limits<float>::quiet_NaN())},
      {"infinite float", withFloat(std::numeric_limits<float>::infinity())},
      {"unknown argument type", {10, 43, 0, 0, 1, 9, 0}},
      {"unknown call target", {10, 43, 0, 7, 0}},
      {"trailing bytes", {3, 0xAB}},
      {"unknown position flags", {11, 1, 0x80, 0x01, 0x40, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<wire::ClientMessage> out;
    EXPECT_FALSE(codec.DecodeClientPacket(c.bytes.data(), c.bytes.size(), out)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }

  // Server calls are read by the catalogue: an unknown method or a string over the
  // method's own limit is rejected.
  std::vector<wire::ServerMessage> out;
  std::vector<uint8_t> unknown = Bytes(wire::CallRelay{2, 77, {}});
  EXPECT_FALSE(codec.DecodeServerPacket(unknown.data(), unknown.size(), out));
  std::vector<uint8_t> longMark = Bytes(wire::CallRelay{10000, 1, {std::string(33, 'm')}});
  EXPECT_FALSE(codec.DecodeServerPacket(longMark.data(), longMark.size(), out));
}

TEST(WireCodec, PositionsAreCompactAndExactWhereItMatters) {
  struct Case {
    wire::PositionEntry entry;
    size_t maxBytes;
  };
  float half = std::sqrt(0.5f);
  std::vector<Case> cases = {
      // A 2D airplane in the play area: 16-bit steps and an angle.
      {{12345, {3.25f, -1.5f, 0.0f}, {half, 0, 0, half}, false, {}}, 10},
      {{12345, {3.25f, -1.5f, 0.0f}, {half, 0, 0, half}, true, {12.0f, -0.5f}}, 14},
      // With the owner's clock: two bytes more.
      {{12345, {3.25f, -1.5f, 0.0f}, {half, 0, 0, half}, false, {}, true, 40000}, 12},
      // Far away, off the plane, and turned about more than z: full floats.
      {{12345, {5000.0f, -1.5f, 2.0f}, {0.5f, 0.5f, 0.5f, 0.5f}, true, {9000.0f, 0.0f}}, 40},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    ByteWriter w(bytes);
    WireCodec::EncodePositionEntry(c.entry, w);
    EXPECT_LE(bytes.size(), c.maxBytes);
    wire::PositionEntry back = WireCodec::Quantised(c.entry);
    EXPECT_NEAR(back.position.x, c.entry.position.x, protocol::kPositionStep);
    EXPECT_NEAR(back.position.y, c.entry.position.y, protocol::kPositionStep);
    EXPECT_EQ(back.position.z, c.entry.position.z);
    EXPECT_NEAR(std::fabs(glm::dot(back.rotation, c.entry.rotation)), 1.0f, 1e-5f);
    EXPECT_EQ(back.hasVelocity, c.entry.hasVelocity);
    EXPECT_EQ(back.hasStamp, c.entry.hasStamp);
    EXPECT_EQ(back.stamp, c.entry.stamp);
    if (c.entry.hasVelocity) {
      EXPECT_NEAR(back.velocity.x, c.entry.velocity.x, protocol::kPositionStep);
    }
    // What arrives is exactly what the next hop sends on.
    wire::PositionEntry again = WireCodec::Quantised(back);
    EXPECT_EQ(again.position, back.position);
    EXPECT_EQ(again.velocity, back.velocity);
  }
}

}  // namespace
