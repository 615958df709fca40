#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/NetTestRig.h"
#include "platform/net/wire/ByteWriter.h"
#include "platform/net/wire/WireCodec.h"

namespace {

// The platform's test table and one method more, whose first argument must be one of a list.
constexpr uint32_t kPaint = 4;
const MessageCatalogue& Catalogue() {
  static const MessageCatalogue catalogue = [] {
    MessageCatalogue c = TestCatalogue();
    ArgumentSpec colour{NetType::String, 16};
    colour.allowed = {"Red", "Green", "Blue"};
    c.methods.push_back({"Paint", {colour, {NetType::Int}}, CallTarget::AllBuffered, SenderRule::ViewOwner});
    return c;
  }();
  return catalogue;
}

std::vector<uint8_t> Bytes(const wire::ClientMessage& m) {
  std::vector<uint8_t> out;
  WireCodec(Catalogue()).Encode(m, out);
  return out;
}

std::vector<uint8_t> Bytes(const wire::ServerMessage& m) {
  std::vector<uint8_t> out;
  WireCodec(Catalogue()).Encode(m, out);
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
      wire::CreateObject{1, 10004, 1, {1.5f, -2.0f, 0.0f}, {0.7071f, 0.0f, 0.0f, -0.7071f}},
      wire::DestroyObject{10002},
      wire::ObjectRemoved{2147483647},
      wire::CallRequest{43, 3, CallTarget::All, {1.5f, glm::vec3(1, 2, 3), int32_t{-7}, true, std::string("ok")}},
      wire::CallRequest{10000, kPaint, CallTarget::AllBuffered, {std::string("Blue"), int32_t{3}}},
      // Not on the list: goes as text, for the server to refuse by name.
      wire::CallRequest{10000, kPaint, CallTarget::AllBuffered, {std::string("Pink"), int32_t{3}}},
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
      wire::ObjectCreated{2, 1, 20003, 1, {-7.25f, 2.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.5f}},
      wire::ObjectDestroyed{20000},
      wire::CallRelay{20000, 3, {2.5f, glm::vec3(4, 5, 6), int32_t{20000}, false}},
      wire::CallRelay{20000, kPaint, {std::string("Green"), int32_t{-1}}},
      wire::Positions{{{20000, {-3.0f, 1000.0f, 2.0f}, {0.5f, 0.5f, 0.5f, 0.5f}, false, {}}}},
      wire::LeftRoom{},
      wire::SceneChanged{"FFA"},
      wire::Joined{"Room 2", 3, 1, 8, "", {{1, "Ann", 0}}, "00112233445566778899aabbccddeeff", 10000},
      wire::Rejoined{(uint64_t{1} << 33) + 7},
      wire::RejoinFailed{"no seat is held for you"},
  };
}

TEST(WireCodec, EveryMessageSurvivesTheTripInOnePacket) {
  WireCodec codec(Catalogue());
  std::vector<uint8_t> packet;
  for (const auto& m : ClientSamples()) codec.Encode(m, packet);
  std::vector<wire::ClientMessage> back;
  ASSERT_TRUE(codec.DecodeClientPacket(packet.data(), packet.size(), back));
  ASSERT_EQ(back.size(), ClientSamples().size());
  for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(Bytes(back[i]), Bytes(ClientSamples()[i])) << "message " << i;

  packet.clear();
  for (const auto& m : ServerSamples()) codec.Encode(m, packet);
  std::vector<wire::ServerMessage> serverBack;
  ASSERT_TRUE(codec.DecodeServerPacket(packet.data(), packet.size(), serverBack));
  ASSERT_EQ(serverBack.size(), ServerSamples().size());
  for (size_t i = 0; i < serverBack.size(); ++i) EXPECT_EQ(Bytes(serverBack[i]), Bytes(ServerSamples()[i])) << i;
  auto& call = std::get<wire::CallRelay>(serverBack[12]);
  EXPECT_EQ(std::get<glm::vec3>(call.args[1]), glm::vec3(4, 5, 6));
  EXPECT_EQ(std::get<int32_t>(call.args[2]), 20000);
  // A listed name arrives as its text, on both legs.
  EXPECT_EQ(std::get<std::string>(std::get<wire::CallRelay>(serverBack[13]).args[0]), "Green");
  EXPECT_EQ(std::get<std::string>(std::get<wire::CallRequest>(back[11]).args[0]), "Blue");
  EXPECT_EQ(std::get<std::string>(std::get<wire::CallRequest>(back[12]).args[0]), "Pink");
}

// Every proper prefix of a valid packet is rejected: the decoder never reads past its input
// and never accepts half a message.
TEST(WireCodec, EveryTruncationIsRejected) {
  WireCodec codec(Catalogue());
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
  WireCodec codec(Catalogue());
  // A "Paint" request whose first argument is written as `tag` and `index`.
  auto paint = [](uint8_t tag, uint32_t index, uint8_t count = 2) {
    std::vector<uint8_t> b;
    ByteWriter w(b);
    w.U8(10);
    w.VarInt(10000);
    w.VarUint(kPaint);
    w.U8(1);
    w.U8(count);
    w.U8(tag);
    w.VarUint(index);
    if (count == 2) {
      w.U8(static_cast<uint8_t>(NetType::Int));
      w.VarInt(3);
    }
    return b;
  };
  constexpr uint8_t kListed = 5;
  auto created = [](uint8_t flags) {
    std::vector<uint8_t> b;
    ByteWriter w(b);
    w.U8(7);  // a creation
    w.VarUint(0);
    w.VarInt(10000);
    w.U8(1);
    w.U8(flags);
    w.F32(1.0f);
    w.F32(2.0f);
    w.U16(0);
    return b;
  };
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
      {"unknown transform flags", created(4)},
      {"listed index past the list", paint(kListed, 3)},
      {"listed index on an argument without a list", {10, 43, 0, 0, 1, kListed, 0}},
      {"listed index with the wrong argument count", paint(kListed, 0, 1)},
  };
  // The fixtures are sound: in range, the same bytes decode.
  std::vector<uint8_t> good = paint(kListed, 2);
  std::vector<wire::ClientMessage> decoded;
  ASSERT_TRUE(codec.DecodeClientPacket(good.data(), good.size(), decoded));
  EXPECT_EQ(std::get<std::string>(std::get<wire::CallRequest>(decoded[0]).args[0]), "Blue");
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
  // A relayed name off its list cannot be written as one of it: every reader refuses it.
  std::vector<uint8_t> offList = Bytes(wire::CallRelay{10000, kPaint, {std::string("Pink"), int32_t{3}}});
  EXPECT_FALSE(codec.DecodeServerPacket(offList.data(), offList.size(), out));
}

// What a shot costs each receiver: a creation in the plane and a sound named from its list.
TEST(WireCodec, CreationsAndListedNamesAreCompact) {
  float half = std::sqrt(0.5f);
  struct Case {
    const char* what;
    wire::ServerMessage message;
    size_t maxBytes;
  };
  std::vector<Case> cases = {
      // type, owner, template, first view (3), count, flags, x, y, angle.
      {"a creation in the plane", wire::ObjectCreated{2, 1, 20003, 1, {1.5f, -2.0f, 0.0f}, {half, 0, 0, half}}, 20},
      {"a creation at a height", wire::ObjectCreated{2, 1, 20003, 1, {1.5f, -2.0f, 4.0f}, {half, 0, 0, half}}, 24},
      {"a creation turned about another axis", wire::ObjectCreated{2, 1, 20003, 1, {1.5f, -2.0f, 0.0f}, {half, half, 0, 0}}, 34},
      // type, view (3), method, one byte for the name, an int.
      {"a listed name", wire::CallRelay{20000, kPaint, {std::string("Green"), int32_t{3}}}, 7},
  };
  WireCodec codec(Catalogue());
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = Bytes(c.message);
    EXPECT_LE(bytes.size(), c.maxBytes) << c.what;
    std::vector<wire::ServerMessage> back;
    ASSERT_TRUE(codec.DecodeServerPacket(bytes.data(), bytes.size(), back)) << c.what;
    const auto* sent = std::get_if<wire::ObjectCreated>(&c.message);
    if (!sent) continue;
    const auto& got = std::get<wire::ObjectCreated>(back[0]);
    // The position is exact; the turn is within half a step of 1/65536 of a full one,
    // which moves the tip of a unit axis by no more than 5e-5.
    EXPECT_EQ(got.position, sent->position) << c.what;
    for (glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
      EXPECT_LT(glm::length(got.rotation * axis - sent->rotation * axis), 5e-5f) << c.what;
  }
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
