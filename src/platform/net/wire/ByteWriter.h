#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Appends little-endian values to a byte buffer. Integers that are usually small (view
// numbers, counts) go as variable-length integers, 7 bits per byte.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v);
  void U32(uint32_t v);
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void VarUint(uint32_t v);
  // Zig-zag, so that small negative numbers stay short.
  void VarInt(int32_t v);
  void F32(float v);
  void Bool(bool v) { U8(v ? 1 : 0); }
  // A length and the bytes; the caller keeps it within protocol::kMaxStringBytes.
  void String(std::string_view s);
  void Vec3(glm::vec3 v);
  void Quat(glm::quat q);

 private:
  std::vector<uint8_t>& out_;
};
