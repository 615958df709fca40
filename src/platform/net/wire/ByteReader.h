#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Reads what ByteWriter wrote from a span it never reads past. The first read that does not
// fit (too few bytes, an overlong integer, a float that is not finite, a bool other than 0 or
// 1, a string over its limit or not UTF-8) marks the reader failed; from then on every read
// returns a zero value, so a decoder can read a whole message and test ok() once.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return pos_ == size_; }
  size_t remaining() const { return size_ - pos_; }
  void Fail() { ok_ = false; }

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t VarUint();
  int32_t VarInt();
  float F32();
  bool Bool();
  std::string String(size_t maxBytes);
  glm::vec3 Vec3();
  glm::quat Quat();

 private:
  bool Take(size_t n);

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};
