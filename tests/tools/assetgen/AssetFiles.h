/*
 * Reads a PNG's header fields and a WAV's samples straight from the file's bytes. Both readers
 * load the whole file through one helper, check its signature, pick out fields with the byte-order
 * helpers and return nothing when a check fails. PNG numbers are big-endian and WAV numbers
 * little-endian, so the helpers are not interchangeable.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// Just enough of the PNG and WAV formats to check what the generator wrote.
namespace assetfiles {

// A file that cannot be opened gives an empty vector, which the size checks in both readers
// reject.
inline std::vector<uint8_t> ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct PngInfo {
  uint32_t width = 0, height = 0;
  int bitDepth = 0, colorType = 0;
};

inline uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

inline std::optional<PngInfo> ReadPng(const std::string& file) {
  std::vector<uint8_t> b = ReadAll(file);
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 33 bytes are the signature (8) and the whole IHDR chunk: length 4, type 4, data 13, checksum
  // 4.
  if (b.size() < 33 || !std::equal(kSig, kSig + 8, b.begin())) return std::nullopt;
  if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return std::nullopt;
  return PngInfo{Be32(&b[16]), Be32(&b[20]), b[24], b[25]};
}

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<float> samples;
  double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

inline uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// 16-bit PCM only; anything else reads as nothing.
inline std::optional<Wav> ReadWav(const std::string& file) {
  std::vector<uint8_t> b = ReadAll(file);
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    return std::nullopt;
  }
  Wav w;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    std::string id(b.begin() + pos, b.begin() + pos + 4);
    uint32_t size = Le32(&b[pos + 4]);
    if (pos + 8 + size > b.size()) return std::nullopt;
    const uint8_t* body = &b[pos + 8];
    if (id == "fmt ") {
      if (Le16(body) != 1) return std::nullopt;
      w.channels = Le16(body + 2);
      w.rate = static_cast<int>(Le32(body + 4));
      w.bits = Le16(body + 14);
    } else if (id == "data") {
      // The format chunk must come first: until it is read, bits is 0 and the data is refused
      // here.
      if (w.bits != 16 || w.channels != 1) return std::nullopt;
      w.samples.resize(size / 2);
      for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(Le16(body + i * 2)) / 32768.0f;
      return w;
    }
    // Chunks are padded to an even length: one of 5 bytes advances pos by 14.
    pos += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace assetfiles
