#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/net/wire/ByteReader.h"
#include "platform/net/wire/ByteWriter.h"
#include "platform/net/wire/MessageCatalogue.h"
#include "platform/net/wire/WireMessages.h"

// Turns room messages into bytes and back. A message's first byte is its type: the index of
// its alternative in wire::ClientMessage or wire::ServerMessage plus one, so reordering those
// variants changes the protocol. Decoding takes a whole packet and accepts it only if every
// message in it is well formed and the bytes end exactly after the last one.
class WireCodec {
 public:
  explicit WireCodec(const MessageCatalogue& catalogue) : catalogue_(catalogue) {}

  // Calls are written by the catalogue (see DecodeServerPacket), so encoding needs it too.
  void Encode(const wire::ClientMessage& message, std::vector<uint8_t>& out) const;
  void Encode(const wire::ServerMessage& message, std::vector<uint8_t>& out) const;
  static void EncodePositionEntry(const wire::PositionEntry& entry, ByteWriter& w);

  bool DecodeClientPacket(const uint8_t* data, size_t size, std::vector<wire::ClientMessage>& out) const;
  // Call arguments are read by the catalogue's types for the method named.
  bool DecodeServerPacket(const uint8_t* data, size_t size, std::vector<wire::ServerMessage>& out) const;
  static bool DecodePositionEntry(ByteReader& r, wire::PositionEntry& entry);

  // The value of a position after a trip over the wire (quantisation), so that senders
  // compare what receivers will see.
  static wire::PositionEntry Quantised(const wire::PositionEntry& entry);

 private:
  const MessageCatalogue& catalogue_;
};
