/*
 * Turns client and server messages into packets and back. Each message is a type byte followed by
 * its fields, with no length, so the Write and Read of a message must handle the same fields in
 * the same order and width. Encode picks the Write overload from the variant's alternative, and
 * ReadAlternative finds the Read overload from the type byte. Readers check counts, enums and
 * flags before using them and mark the ByteReader failed on a bad one; the packet decoders then
 * drop the whole packet. Calls also need the catalogue, which gives their argument types and lists
 * of allowed strings.
 */
#include "platform/net/wire/WireCodec.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/net/wire/Protocol.h"

namespace {

using namespace wire;

// The most position entries one message may claim, checked before memory is set aside for them.
constexpr size_t kMaxEntries = 4096;
constexpr float kTwoPi = 6.28318530718f;

// Says which fields of a position entry follow and in what form. Each flag is one bit and
// kAllFlags is their sum, 1 + 2 + 4 + 8 + 16 + 32; a new flag must be added to it, or the decoder
// refuses entries that use it.
enum PositionFlag : uint8_t {
  kWidePosition = 1,   // x and y as floats instead of 1/128 steps
  kHasZ = 2,
  kFullRotation = 4,   // a quaternion instead of an angle about z
  kHasVelocity = 8,
  kWideVelocity = 16,
  kHasStamp = 32,
  kAllFlags = 63,
};

// True up to 32767 / 128, just under 256 units either way. NaN and infinity fail the comparison
// too, so they never reach the integer conversion in ToStep.
bool FitsStep(float v) { return std::fabs(v / protocol::kPositionStep) <= 32767.0f; }
// Call only after FitsStep, or the result may not fit in 16 bits. Rounds to the nearest step, so
// the error is at most half a step: 0.01 is 1.28 steps and goes as 1, which reads back as
// 0.0078125.
int16_t ToStep(float v) { return static_cast<int16_t>(std::lround(v / protocol::kPositionStep)); }
float FromStep(int16_t s) { return static_cast<float>(s) * protocol::kPositionStep; }

// With x and y near zero, the turn is fully given by z and w, and one angle can stand for the
// quaternion.
bool IsAboutZ(glm::quat q) { return std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f; }

// Maps a turn about z to 0..65535. A quaternion holds half the angle, hence the doubling: a
// quarter turn has z = w = 0.7071, so the angle is a quarter of kTwoPi and the result 16384. A
// quaternion and its negative, which mean the same rotation, give the same steps.
uint16_t AngleSteps(glm::quat q) {
  float angle = 2.0f * std::atan2(q.z, q.w);
  if (angle < 0.0f) angle += kTwoPi;
  // An angle just under a full turn can round to 65536; the mask wraps it to 0, which is the same
  // direction.
  return static_cast<uint16_t>(std::lround(angle / kTwoPi * 65536.0f) & 0xFFFF);
}

// Undoes AngleSteps: 16384 gives half an angle of 45 degrees and so w = z = 0.7071. The signs may
// be the reverse of those sent, but the rotation is the same.
glm::quat FromAngleSteps(uint16_t steps) {
  float half = static_cast<float>(steps) * kTwoPi / 65536.0f * 0.5f;
  return glm::quat(std::cos(half), 0.0f, 0.0f, std::sin(half));
}

// A created object's transform. Most objects are made in the plane, turned about z only:
// then x, y and the angle in 1/65536 turns do, 11 bytes in place of 28. A height or any other
// turn is still sent in full.
enum TransformFlag : uint8_t {
  kTransformHasZ = 1,
  kTransformFullRotation = 2,
  // The union of the two flags above, used to refuse unknown bits; extend it with each new flag.
  kAllTransformFlags = 3,
};

// Unlike a position entry, x and y are sent as exact floats, so only the angle is rounded. With
// both flags set the transform takes 29 bytes: 1 for the flags, 12 for the position and 16 for the
// quaternion.
void WriteTransform(ByteWriter& w, glm::vec3 position, glm::quat rotation) {
  uint8_t flags = 0;
  if (position.z != 0.0f) flags |= kTransformHasZ;
  if (!IsAboutZ(rotation)) flags |= kTransformFullRotation;
  w.U8(flags);
  w.F32(position.x);
  w.F32(position.y);
  if (flags & kTransformHasZ) w.F32(position.z);
  if (flags & kTransformFullRotation) w.Quat(rotation);
  else w.U16(AngleSteps(rotation));
}

void ReadTransform(ByteReader& r, glm::vec3& position, glm::quat& rotation) {
  uint8_t flags = r.U8();
  // An unknown flag could mean fields this reader cannot skip, and everything after them would be
  // read out of place.
  if (flags & ~kAllTransformFlags) return r.Fail();
  position.x = r.F32();
  position.y = r.F32();
  // A missing z was zero at the sender, so it is set rather than left as it was.
  position.z = (flags & kTransformHasZ) ? r.F32() : 0.0f;
  rotation = (flags & kTransformFullRotation) ? r.Quat() : FromAngleSteps(r.U16());
}

// A string argument whose method lists the values it may take travels as its index in that
// list: a sound's or a skin's name costs one byte instead of its text. Both ends hold the
// same list (the catalogue's fingerprint covers it) and the receiver gets the text back.
// Only a call whose method is known and whose argument count is right is read this way, so
// a wrong call still reaches the checks that name what is wrong with it.
const ArgumentSpec* ListedArgument(const MessageCatalogue& catalogue, uint32_t method, size_t count, size_t i) {
  // Comes before the method is looked up, since the index may come straight from a packet. The
  // count test after it also keeps i in range, provided i is below count.
  if (method >= catalogue.methods.size()) return nullptr;
  const std::vector<ArgumentSpec>& arguments = catalogue.methods[method].arguments;
  if (count != arguments.size()) return nullptr;
  const ArgumentSpec& a = arguments[i];
  return a.type == NetType::String && !a.allowed.empty() ? &a : nullptr;
}

// The value's place in the list, or the list's size when it is not there (which every reader
// refuses).
uint32_t ListIndex(const ArgumentSpec& a, const NetValue& v) {
  // Null when the value is not a string, which then counts as not on the list. For a list of three
  // values, both cases give 3, an index ReadListed refuses.
  const std::string* text = std::get_if<std::string>(&v);
  auto it = text ? std::find(a.allowed.begin(), a.allowed.end(), *text) : a.allowed.end();
  return static_cast<uint32_t>(it - a.allowed.begin());
}

// The mirror of ListIndex. A bad index fails the reader and yields an empty string, which the
// caller may store because the whole message is dropped later.
NetValue ReadListed(ByteReader& r, const ArgumentSpec& a) {
  uint32_t index = r.VarUint();
  if (index >= a.allowed.size()) {
    r.Fail();
    return std::string();
  }
  return a.allowed[index];
}

// In a call request an argument's type tag comes first; a listed string has a tag of its own.
constexpr uint8_t kListedTag = static_cast<uint8_t>(NetType::Vector3) + 1;

// Writes the value alone, without its type: the reader must learn that from a tag or from the
// catalogue.
void WriteValue(ByteWriter& w, const NetValue& v) {
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, int32_t>) w.VarInt(x);
        else if constexpr (std::is_same_v<T, float>) w.F32(x);
        else if constexpr (std::is_same_v<T, bool>) w.Bool(x);
        else if constexpr (std::is_same_v<T, std::string>) w.String(x);
        else w.Vec3(x);
      },
      v);
}

// maxBytes matters to strings only. The type decides how many bytes are taken, so a wrong one
// would shift all that follows.
NetValue ReadValue(ByteReader& r, NetType type, size_t maxBytes) {
  switch (type) {
    case NetType::Int: return r.VarInt();
    case NetType::Float: return r.F32();
    case NetType::Bool: return r.Bool();
    case NetType::String: return r.String(maxBytes);
    case NetType::Vector3: return r.Vec3();
  }
  // Reached only when type holds a number outside the enum.
  r.Fail();
  return int32_t{0};
}

// Joined and PlayerEntered share this layout; a field added here must be added to ReadPlayer at
// the same place.
void WritePlayer(ByteWriter& w, const PlayerInfo& p) {
  w.VarInt(p.number);
  w.String(p.nickname);
  w.VarInt(p.score);
  w.Bool(p.bot);
}

PlayerInfo ReadPlayer(ByteReader& r) {
  PlayerInfo p;
  p.number = r.VarInt();
  p.nickname = r.String(protocol::kMaxStringBytes);
  p.score = r.VarInt();
  p.bot = r.Bool();
  return p;
}

void WritePositions(ByteWriter& w, const Positions& m) {
  w.VarUint(static_cast<uint32_t>(m.entries.size()));
  for (const PositionEntry& e : m.entries) WireCodec::EncodePositionEntry(e, w);
}

void ReadPositions(ByteReader& r, Positions& m) {
  uint32_t count = r.VarUint();
  // Must come before the resize, or a few bytes from the peer could ask for billions of entries.
  if (count > kMaxEntries) return r.Fail();
  m.entries.resize(r.ok() ? count : 0);
  for (PositionEntry& e : m.entries) {
    // The entries after a bad one keep their default values, but the reader has failed, so none of
    // them leaves the decoder.
    if (!WireCodec::DecodePositionEntry(r, e)) return;
  }
}

// ---- client messages --------------------------------------------------------------------------

void Write(ByteWriter& w, const Hello& m) {
  w.U8(m.protocolVersion);
  w.String(m.appId);
  w.String(m.appVersion);
  w.U32(m.catalogue);
}
void Write(ByteWriter& w, const SetNickname& m) { w.String(m.nickname); }
void Write(ByteWriter&, const JoinRandom&) {}
void Write(ByteWriter& w, const CreateRoom& m) {
  w.String(m.name);
  w.Bool(m.visible);
  w.Bool(m.open);
  w.U8(m.maxPlayers);
  w.U8(m.botFill);
}
// A message without fields is just its type byte.
void Write(ByteWriter&, const LeaveRoom&) {}
void Write(ByteWriter& w, const SetScore& m) {
  w.VarInt(m.score);
  w.VarInt(m.player);
}
void Write(ByteWriter& w, const CreateObject& m) {
  w.VarUint(m.templateIndex);
  w.VarInt(m.firstView);
  w.U8(m.viewCount);
  WriteTransform(w, m.position, m.rotation);
}
void Write(ByteWriter& w, const DestroyObject& m) { w.VarInt(m.view); }
void Write(ByteWriter& w, const ObjectRemoved& m) { w.VarInt(m.view); }
// Each argument carries a tag, so the receiver can decode even a call that does not match the
// catalogue. The third value of a list goes as two bytes, kListedTag and 2, where a 12-letter name
// would take 14 with its tag and length.
void Write(ByteWriter& w, const CallRequest& m, const MessageCatalogue& catalogue) {
  w.VarInt(m.view);
  w.VarUint(m.method);
  w.U8(static_cast<uint8_t>(m.target));
  w.U8(static_cast<uint8_t>(m.args.size()));
  for (size_t i = 0; i < m.args.size(); ++i) {
    const ArgumentSpec* listed = ListedArgument(catalogue, m.method, m.args.size(), i);
    uint32_t index = listed ? ListIndex(*listed, m.args[i]) : 0;
    if (listed && index < listed->allowed.size()) {
      w.U8(kListedTag);
      w.VarUint(index);
      continue;
    }
    // A value not on its list goes as it is, for the server to refuse by name.
    w.U8(static_cast<uint8_t>(TypeOf(m.args[i])));
    WriteValue(w, m.args[i]);
  }
}
void Write(ByteWriter& w, const SceneRequest& m) { w.String(m.scene); }
void Write(ByteWriter& w, const JoinNamed& m) {
  w.String(m.room);
  w.String(m.ticket);
}

void Read(ByteReader& r, Hello& m) {
  m.protocolVersion = r.U8();
  // These limits are far tighter than kMaxStringBytes, and a longer id or version fails the
  // message.
  m.appId = r.String(64);
  m.appVersion = r.String(64);
  m.catalogue = r.U32();
}
void Read(ByteReader& r, SetNickname& m) { m.nickname = r.String(protocol::kMaxStringBytes); }
void Read(ByteReader&, JoinRandom&) {}
void Read(ByteReader& r, CreateRoom& m) {
  m.name = r.String(protocol::kMaxRoomNameBytes);
  m.visible = r.Bool();
  m.open = r.Bool();
  m.maxPlayers = r.U8();
  m.botFill = r.U8();
}
void Read(ByteReader&, LeaveRoom&) {}
void Read(ByteReader& r, SetScore& m) {
  m.score = r.VarInt();
  m.player = r.VarInt();
}
void Read(ByteReader& r, CreateObject& m) {
  m.templateIndex = r.VarUint();
  m.firstView = r.VarInt();
  m.viewCount = r.U8();
  ReadTransform(r, m.position, m.rotation);
}
void Read(ByteReader& r, DestroyObject& m) { m.view = r.VarInt(); }
void Read(ByteReader& r, ObjectRemoved& m) { m.view = r.VarInt(); }
// Checks only what is needed to decode; an unknown method or a wrong argument type still comes
// through if it uses plain tags. The method must be read before the arguments, because listed ones
// are looked up by it.
void Read(ByteReader& r, CallRequest& m, const MessageCatalogue& catalogue) {
  m.view = r.VarInt();
  m.method = r.VarUint();
  uint8_t target = r.U8();
  // Checked as a plain number first, so that m.target never holds a value outside the enum.
  if (target > static_cast<uint8_t>(CallTarget::AllBuffered)) return r.Fail();
  m.target = static_cast<CallTarget>(target);
  uint8_t count = r.U8();
  if (count > protocol::kMaxArguments) return r.Fail();
  // Stops at the first failure instead of filling args with zero values.
  for (uint8_t i = 0; i < count && r.ok(); ++i) {
    uint8_t tag = r.U8();
    if (tag == kListedTag) {
      const ArgumentSpec* listed = ListedArgument(catalogue, m.method, count, i);
      // Without a known method, the right count and a list at this place, the index has no
      // meaning.
      if (!listed) return r.Fail();
      m.args.push_back(ReadListed(r, *listed));
      continue;
    }
    if (tag > static_cast<uint8_t>(NetType::Vector3)) return r.Fail();
    // Uses the general string limit, not the method's own, so a string too long for its method is
    // still decoded here.
    m.args.push_back(ReadValue(r, static_cast<NetType>(tag), protocol::kMaxStringBytes));
  }
}
void Read(ByteReader& r, SceneRequest& m) { m.scene = r.String(protocol::kMaxStringBytes); }
void Read(ByteReader& r, JoinNamed& m) {
  m.room = r.String(protocol::kMaxRoomNameBytes);
  m.ticket = r.String(protocol::kMaxTicketBytes);
}
// The high half goes first although each half is little-endian: 0x0000000100000002 is sent as 01
// 00 00 00 02 00 00 00. ReadU64 depends on this order.
void WriteU64(ByteWriter& w, uint64_t v) {
  w.U32(static_cast<uint32_t>(v >> 32));
  w.U32(static_cast<uint32_t>(v));
}
uint64_t ReadU64(ByteReader& r) {
  // A statement of its own, because two reads within one expression could run in either order and
  // swap the halves. It is 64 bits wide so that the shift by 32 keeps its bits.
  uint64_t high = r.U32();
  return high << 32 | r.U32();
}
void Write(ByteWriter& w, const Rejoin& m) {
  w.String(m.room);
  w.String(m.token);
  WriteU64(w, m.received);
}
void Read(ByteReader& r, Rejoin& m) {
  m.room = r.String(protocol::kMaxRoomNameBytes);
  m.token = r.String(protocol::kMaxTicketBytes);
  m.received = ReadU64(r);
}

// ---- server messages --------------------------------------------------------------------------

void Write(ByteWriter&, const Welcome&) {}
void Write(ByteWriter& w, const Refused& m) { w.String(m.reason); }
void Write(ByteWriter& w, const JoinFailed& m) {
  w.U8(static_cast<uint8_t>(m.kind));
  w.VarInt(m.code);
  w.String(m.message);
}
// The player count takes one byte and stands before the list; the seat fields come after it, so a
// wrong count would garble them as well.
void Write(ByteWriter& w, const Joined& m) {
  w.String(m.room);
  w.VarInt(m.you);
  w.VarInt(m.master);
  w.U8(m.maxPlayers);
  w.String(m.scene);
  w.U8(static_cast<uint8_t>(m.players.size()));
  for (const PlayerInfo& p : m.players) WritePlayer(w, p);
  w.String(m.seatToken);
  w.VarUint(m.seatHoldMs);
}
void Write(ByteWriter& w, const PlayerEntered& m) { WritePlayer(w, m.player); }
void Write(ByteWriter& w, const PlayerLeft& m) { w.VarInt(m.number); }
void Write(ByteWriter& w, const MasterSwitched& m) { w.VarInt(m.number); }
void Write(ByteWriter& w, const PlayerNickname& m) {
  w.VarInt(m.number);
  w.String(m.nickname);
}
void Write(ByteWriter& w, const PlayerScore& m) {
  w.VarInt(m.number);
  w.VarInt(m.score);
}
void Write(ByteWriter& w, const ObjectCreated& m) {
  w.VarInt(m.owner);
  w.VarUint(m.templateIndex);
  w.VarInt(m.firstView);
  w.U8(m.viewCount);
  WriteTransform(w, m.position, m.rotation);
}
void Write(ByteWriter& w, const ObjectDestroyed& m) { w.VarInt(m.view); }
// The server relays only calls it has checked, so every listed value is on its list.
void Write(ByteWriter& w, const CallRelay& m, const MessageCatalogue& catalogue) {
  // No target, count or tags are sent: the receiver takes the number and types of the arguments
  // from the catalogue. The arguments must therefore match the method exactly, or the rest of the
  // packet is misread.
  w.VarInt(m.view);
  w.VarUint(m.method);
  for (size_t i = 0; i < m.args.size(); ++i) {
    if (const ArgumentSpec* listed = ListedArgument(catalogue, m.method, m.args.size(), i))
      w.VarUint(ListIndex(*listed, m.args[i]));
    else
      WriteValue(w, m.args[i]);
  }
}
void Write(ByteWriter& w, const Positions& m) { WritePositions(w, m); }
void Write(ByteWriter&, const LeftRoom&) {}
void Write(ByteWriter& w, const SceneChanged& m) { w.String(m.scene); }
void Write(ByteWriter& w, const Redirect& m) {
  w.U8(static_cast<uint8_t>(m.kind));
  w.String(m.host);
  w.U16(m.port);
  w.String(m.room);
  w.String(m.ticket);
}

void Read(ByteReader&, Welcome&) {}
void Read(ByteReader& r, Refused& m) { m.reason = r.String(protocol::kMaxStringBytes); }
void Read(ByteReader& r, JoinFailed& m) {
  uint8_t kind = r.U8();
  // Create is the highest kind accepted; the test comes before the cast, as for a call's target.
  if (kind > static_cast<uint8_t>(JoinKind::Create)) return r.Fail();
  m.kind = static_cast<JoinKind>(kind);
  m.code = r.VarInt();
  m.message = r.String(protocol::kMaxStringBytes);
}
void Read(ByteReader& r, Joined& m) {
  m.room = r.String(protocol::kMaxRoomNameBytes);
  m.you = r.VarInt();
  m.master = r.VarInt();
  m.maxPlayers = r.U8();
  m.scene = r.String(protocol::kMaxStringBytes);
  uint8_t count = r.U8();
  // The byte could say 255, but a room holds at most 20 players, so a larger count is refused
  // before any player is read.
  if (count > protocol::kMaxPlayersPerRoom) return r.Fail();
  for (uint8_t i = 0; i < count && r.ok(); ++i) m.players.push_back(ReadPlayer(r));
  m.seatToken = r.String(protocol::kMaxTicketBytes);
  m.seatHoldMs = r.VarUint();
}
void Read(ByteReader& r, PlayerEntered& m) { m.player = ReadPlayer(r); }
void Read(ByteReader& r, PlayerLeft& m) { m.number = r.VarInt(); }
void Read(ByteReader& r, MasterSwitched& m) { m.number = r.VarInt(); }
void Read(ByteReader& r, PlayerNickname& m) {
  m.number = r.VarInt();
  m.nickname = r.String(protocol::kMaxStringBytes);
}
void Read(ByteReader& r, PlayerScore& m) {
  m.number = r.VarInt();
  m.score = r.VarInt();
}
void Read(ByteReader& r, ObjectCreated& m) {
  m.owner = r.VarInt();
  m.templateIndex = r.VarUint();
  m.firstView = r.VarInt();
  m.viewCount = r.U8();
  ReadTransform(r, m.position, m.rotation);
}
void Read(ByteReader& r, ObjectDestroyed& m) { m.view = r.VarInt(); }
// Arguments carry no types: they are read by the catalogue's for the method named.
void Read(ByteReader& r, CallRelay& m, const MessageCatalogue& catalogue) {
  m.view = r.VarInt();
  m.method = r.VarUint();
  // ok() has to be asked as well, because a failed read returns 0, which is a valid index. An
  // unknown method ends the decoding, for nothing else tells how long its arguments are.
  if (!r.ok() || m.method >= catalogue.methods.size()) return r.Fail();
  const std::vector<ArgumentSpec>& arguments = catalogue.methods[m.method].arguments;
  for (size_t i = 0; i < arguments.size() && r.ok(); ++i) {
    const ArgumentSpec* listed = ListedArgument(catalogue, m.method, arguments.size(), i);
    // Here the method's own string limit applies, since the types and limits come from the
    // catalogue and not from the packet.
    m.args.push_back(listed ? ReadListed(r, *listed) : ReadValue(r, arguments[i].type, arguments[i].maxBytes));
  }
}
void Read(ByteReader& r, Positions& m) { ReadPositions(r, m); }
void Read(ByteReader&, LeftRoom&) {}
void Read(ByteReader& r, SceneChanged& m) { m.scene = r.String(protocol::kMaxStringBytes); }
void Read(ByteReader& r, Redirect& m) {
  uint8_t kind = r.U8();
  // The same bound as in JoinFailed, since both carry a JoinKind.
  if (kind > static_cast<uint8_t>(JoinKind::Create)) return r.Fail();
  m.kind = static_cast<JoinKind>(kind);
  m.host = r.String(protocol::kMaxStringBytes);
  m.port = r.U16();
  m.room = r.String(protocol::kMaxRoomNameBytes);
  m.ticket = r.String(protocol::kMaxTicketBytes);
}
void Write(ByteWriter& w, const Rejoined& m) { WriteU64(w, m.received); }
void Read(ByteReader& r, Rejoined& m) { m.received = ReadU64(r); }
void Write(ByteWriter& w, const RejoinFailed& m) { w.String(m.reason); }
void Read(ByteReader& r, RejoinFailed& m) { m.reason = r.String(protocol::kMaxStringBytes); }

// Most messages read and write alone; calls need the catalogue for their arguments.
template <class M>
void Write(ByteWriter& w, const M& m, const MessageCatalogue&) {
  // CallRequest and CallRelay do not come this way: their own three-parameter overloads are not
  // templates, so the compiler prefers them.
  Write(w, m);
}
template <class M>
void Read(ByteReader& r, M& m, const MessageCatalogue&) {
  Read(r, m);
}

// Turns a run-time index into a type by trying I = 0, 1, 2 and so on until it matches. Returns
// false when the index is past the last alternative or the message did not read well.
template <class Variant, size_t I = 0>
bool ReadAlternative(ByteReader& r, size_t index, Variant& out, const MessageCatalogue& catalogue) {
  if constexpr (I < std::variant_size_v<Variant>) {
    if (index == I) {
      // Read into a fresh message, so that list fields start empty before the readers append to
      // them.
      std::variant_alternative_t<I, Variant> m;
      Read(r, m, catalogue);
      // Done even after a failed read; the result says whether out may be used.
      out = std::move(m);
      return r.ok();
    }
    return ReadAlternative<Variant, I + 1>(r, index, out, catalogue);
  } else {
    return false;
  }
}

}  // namespace

// Appends to out without clearing it, so several messages can share a packet. The type byte is the
// alternative's index plus one, which leaves 0 as an invalid type; reordering ClientMessage
// therefore changes the protocol.
void WireCodec::Encode(const ClientMessage& message, std::vector<uint8_t>& out) const {
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(message.index() + 1));
  std::visit([&](const auto& m) { Write(w, m, catalogue_); }, message);
}

// Numbers its types separately from client messages: type 1 is the first alternative of
// ServerMessage here, so a packet can be decoded only by the side it is meant for.
void WireCodec::Encode(const ServerMessage& message, std::vector<uint8_t>& out) const {
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(message.index() + 1));
  std::visit([&](const auto& m) { Write(w, m, catalogue_); }, message);
}

// All flags are settled before anything is written, because their byte precedes the fields they
// describe. A plain entry for view 10001 takes 10 bytes: 3 for the view, 1 for the flags, 4 for x
// and y and 2 for the angle.
void WireCodec::EncodePositionEntry(const PositionEntry& e, ByteWriter& w) {
  uint8_t flags = 0;
  // One flag covers both axes: x = 300 is 38400 steps, too many for 16 bits, so y goes as a float
  // too.
  if (!FitsStep(e.position.x) || !FitsStep(e.position.y)) flags |= kWidePosition;
  if (e.position.z != 0.0f) flags |= kHasZ;
  if (!IsAboutZ(e.rotation)) flags |= kFullRotation;
  if (e.hasVelocity) {
    flags |= kHasVelocity;
    if (!FitsStep(e.velocity.x) || !FitsStep(e.velocity.y)) flags |= kWideVelocity;
  }
  if (e.hasStamp) flags |= kHasStamp;
  w.VarInt(e.view);
  w.U8(flags);
  if (flags & kWidePosition) {
    w.F32(e.position.x);
    w.F32(e.position.y);
  } else {
    w.I16(ToStep(e.position.x));
    w.I16(ToStep(e.position.y));
  }
  if (flags & kHasZ) w.F32(e.position.z);
  if (flags & kFullRotation) w.Quat(e.rotation);
  else w.U16(AngleSteps(e.rotation));
  if (flags & kHasVelocity) {
    if (flags & kWideVelocity) {
      w.F32(e.velocity.x);
      w.F32(e.velocity.y);
    } else {
      w.I16(ToStep(e.velocity.x));
      w.I16(ToStep(e.velocity.y));
    }
  }
  if (flags & kHasStamp) w.U16(e.stamp);
}

// Reads the fields in the order EncodePositionEntry writes them. False means the reader has
// failed, now or earlier, and the entry must not be used.
bool WireCodec::DecodePositionEntry(ByteReader& r, PositionEntry& e) {
  e.view = r.VarInt();
  uint8_t flags = r.U8();
  // As with transforms, an unknown bit leaves the length of the entry unknown.
  if (flags & ~kAllFlags) {
    r.Fail();
    return false;
  }
  if (flags & kWidePosition) {
    e.position.x = r.F32();
    e.position.y = r.F32();
  } else {
    e.position.x = FromStep(r.I16());
    e.position.y = FromStep(r.I16());
  }
  e.position.z = (flags & kHasZ) ? r.F32() : 0.0f;
  e.rotation = (flags & kFullRotation) ? r.Quat() : FromAngleSteps(r.U16());
  e.hasVelocity = (flags & kHasVelocity) != 0;
  if (e.hasVelocity) {
    if (flags & kWideVelocity) {
      e.velocity.x = r.F32();
      e.velocity.y = r.F32();
    } else {
      e.velocity.x = FromStep(r.I16());
      e.velocity.y = FromStep(r.I16());
    }
  } else {
    // Cleared so that an entry used before does not keep its old velocity.
    e.velocity = glm::vec2(0.0f);
  }
  e.hasStamp = (flags & kHasStamp) != 0;
  e.stamp = e.hasStamp ? r.U16() : 0;
  return r.ok();
}

// Gives the entry as a receiver will see it, by encoding and decoding it for real, so it cannot
// drift from the wire format. An x of 0.01 comes back as 0.0078125, while a wide position comes
// back unchanged.
PositionEntry WireCodec::Quantised(const PositionEntry& entry) {
  std::vector<uint8_t> bytes;
  ByteWriter w(bytes);
  EncodePositionEntry(entry, w);
  ByteReader r(bytes.data(), bytes.size());
  PositionEntry out;
  DecodePositionEntry(r, out);
  return out;
}

// Decodes all messages of a packet or none. An empty packet is refused, and out loses its former
// content in either case.
bool WireCodec::DecodeClientPacket(const uint8_t* data, size_t size, std::vector<ClientMessage>& out) const {
  out.clear();
  ByteReader r(data, size);
  if (size == 0) return false;
  // Ends because each round takes at least the type byte.
  while (!r.atEnd()) {
    uint8_t type = r.U8();
    ClientMessage m;
    if (type == 0 || !ReadAlternative(r, type - 1u, m, catalogue_)) {
      // Messages already read are thrown away too. With no lengths on the wire, there is no way to
      // find where the next message would begin.
      out.clear();
      return false;
    }
    out.push_back(std::move(m));
  }
  return true;
}

// Follows the same all-or-nothing rule as DecodeClientPacket, with type bytes counted along
// ServerMessage.
bool WireCodec::DecodeServerPacket(const uint8_t* data, size_t size, std::vector<ServerMessage>& out) const {
  out.clear();
  ByteReader r(data, size);
  if (size == 0) return false;
  while (!r.atEnd()) {
    uint8_t type = r.U8();
    ServerMessage m;
    // Type 1 is alternative 0, matching the plus one in Encode.
    bool good = type != 0 && ReadAlternative(r, type - 1u, m, catalogue_);
    if (!good) {
      out.clear();
      return false;
    }
    out.push_back(std::move(m));
  }
  return true;
}
