// libFuzzer target for the room protocol's decoder: any bytes, read as a packet from a
// client (first byte even) or from the server (odd), must be rejected or decoded without
// reading past the input, and whatever decodes must encode and decode again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "shared/RoomCatalogue.h"
#include "platform/net/wire/WireCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const WireCodec codec(RoomCatalogue());
  bool fromClient = (data[0] & 1) == 0;
  // A copy of exactly the packet's length, so that the sanitizer sees any read past it.
  std::vector<uint8_t> packet(data + 1, data + size);
  std::vector<uint8_t> again;
  if (fromClient) {
    std::vector<wire::ClientMessage> messages;
    if (!codec.DecodeClientPacket(packet.data(), packet.size(), messages)) return 0;
    for (const auto& m : messages) codec.Encode(m, again);
    if (!codec.DecodeClientPacket(again.data(), again.size(), messages)) __builtin_trap();
  } else {
    std::vector<wire::ServerMessage> messages;
    if (!codec.DecodeServerPacket(packet.data(), packet.size(), messages)) return 0;
    for (const auto& m : messages) codec.Encode(m, again);
    if (!codec.DecodeServerPacket(again.data(), again.size(), messages)) __builtin_trap();
  }
  return 0;
}
