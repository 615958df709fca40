/*
 * Builds multi-byte values from shifts, so the bytes come out little-endian on any machine; floats
 * pass through U32 as bit patterns, and strings follow a VarUint length.
 */
#include "platform/net/wire/ByteWriter.h"

#include <cassert>
#include <cstring>

#include "platform/net/wire/Protocol.h"

void ByteWriter::U16(uint16_t v) {
  out_.push_back(static_cast<uint8_t>(v));
  out_.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// 300 goes as 0xAC 0x02: low seven bits first, the top bit meaning more follow.
void ByteWriter::VarUint(uint32_t v) {
  while (v >= 0x80) {
    out_.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out_.push_back(static_cast<uint8_t>(v));
}

// 0, -1, 1, -2 become 0, 1, 2, 3.
void ByteWriter::VarInt(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  VarUint((u << 1) ^ static_cast<uint32_t>(v >> 31));
}

void ByteWriter::F32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  U32(bits);
}

void ByteWriter::String(std::string_view s) {
  assert(s.size() <= protocol::kMaxStringBytes);
  VarUint(static_cast<uint32_t>(s.size()));
  out_.insert(out_.end(), s.begin(), s.end());
}

void ByteWriter::Vec3(glm::vec3 v) {
  F32(v.x);
  F32(v.y);
  F32(v.z);
}

void ByteWriter::Quat(glm::quat q) {
  F32(q.w);
  F32(q.x);
  F32(q.y);
  F32(q.z);
}
