/*
 * Decodes little-endian integers, varints, floats, strings and vectors from a byte buffer. A
 * failed read clears ok_ for good, and later reads then return zero, empty or identity values, so
 * a run of reads can be judged by the flag at its end.
 */
#include "platform/net/wire/ByteReader.h"

#include <cmath>
#include <cstring>

#include "platform/net/wire/Protocol.h"
#include "platform/net/wire/Utf8.h"

bool ByteReader::Take(size_t n) {
  // Comparing with the bytes left avoids pos_ + n, which could wrap for a huge n.
  if (!ok_ || n > size_ - pos_) {
    ok_ = false;
    return false;
  }
  return true;
}

uint8_t ByteReader::U8() {
  if (!Take(1)) return 0;
  return data_[pos_++];
}

uint16_t ByteReader::U16() {
  if (!Take(2)) return 0;
  uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

uint32_t ByteReader::U32() {
  if (!Take(4)) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 4;
  return v;
}

// Seven bits a byte, lowest group first; a set high bit means more follow. AC 02 gives 0x2C + (2
// << 7) = 300.
uint32_t ByteReader::VarUint() {
  uint32_t v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    uint8_t b = U8();
    if (!ok_) return 0;
    // The fifth byte may carry only the top 4 bits of a 32-bit value.
    if (shift == 28 && b > 0x0F) break;
    v |= static_cast<uint32_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return v;
  }
  ok_ = false;
  return 0;
}

int32_t ByteReader::VarInt() {
  uint32_t u = VarUint();
  // Zigzag: the lowest bit is the sign, so 0, 1, 2, 3 decode to 0, -1, 1, -2.
  return static_cast<int32_t>((u >> 1) ^ (~(u & 1) + 1));
}

float ByteReader::F32() {
  uint32_t bits = U32();
  float v;
  std::memcpy(&v, &bits, sizeof v);
  // A NaN or infinity from a peer would spread through every transform it touches.
  if (!std::isfinite(v)) {
    ok_ = false;
    return 0.0f;
  }
  return ok_ ? v : 0.0f;
}

bool ByteReader::Bool() {
  uint8_t b = U8();
  if (b > 1) ok_ = false;
  return ok_ && b == 1;
}

std::string ByteReader::String(size_t maxBytes) {
  uint32_t length = VarUint();
  // The length is checked before the string is built, so a false one cannot cause a large
  // allocation.
  if (!ok_ || length > maxBytes || length > protocol::kMaxStringBytes || !Take(length)) {
    ok_ = false;
    return {};
  }
  std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
  pos_ += length;
  if (!Utf8::IsValid(s)) {
    ok_ = false;
    return {};
  }
  return s;
}

glm::vec3 ByteReader::Vec3() {
  glm::vec3 v;
  v.x = F32();
  v.y = F32();
  v.z = F32();
  return ok_ ? v : glm::vec3(0.0f);
}

glm::quat ByteReader::Quat() {
  glm::quat q;
  q.w = F32();
  q.x = F32();
  q.y = F32();
  q.z = F32();
  // Failure gives the identity, since an all-zero quaternion is no rotation.
  return ok_ ? q : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}
