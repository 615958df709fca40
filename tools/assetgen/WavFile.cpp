/*
 * Converts a Signal to the bytes of a 16-bit PCM WAV file and back. Writing builds the header and
 * samples in one buffer and hands it to the stream in a single call. Reading loads the whole file,
 * checks the RIFF and WAVE marks, then walks the chunks until it reaches the samples. Multi-byte
 * numbers pass through the little-endian helpers in both directions, so the host's byte order does
 * not matter.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 255));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 255));
}

// The top byte is widened before its shift, since 128 or more moved up by 24 bits would not fit a
// signed int.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool WavFile::Write(const std::string& file, const Signal& signal, std::string* error) {
  uint32_t n = static_cast<uint32_t>(signal.samples.size());
  std::vector<uint8_t> b;
  b.reserve(44 + n * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36: 100
  // samples give 236.
  Put32(b, 36 + n * 2);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<uint32_t>(signal.rate));
  Put32(b, static_cast<uint32_t>(signal.rate) * 2);
  Put16(b, 2);
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, n * 2);
  for (float s : signal.samples) {
    // Clamping comes first so the value fits 16 bits: 1.5 becomes 32767 and -1 becomes -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!out) {
    if (error) *error = "cannot write " + file;
    return false;
  }
  return true;
}

std::optional<Signal> WavFile::Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  int channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    uint32_t size = Get32(&b[pos + 4]);
    const uint8_t* body = &b[pos + 8];
    // espeak-ng writes a streaming header whose data size is 0x7fffffff: take what is there.
    size_t avail = std::min<size_t>(size, b.size() - pos - 8);
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && avail >= 16) {
      if (Get16(body) != 1) return std::nullopt;
      channels = Get16(body + 2);
      rate = Get32(body + 4);
      bits = Get16(body + 14);
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      // The format chunk has to come before the data; until it is read, bits is 0 and the file is
      // rejected here.
      if (bits != 16 || channels < 1 || rate == 0) return std::nullopt;
      Signal s;
      s.rate = static_cast<int>(rate);
      // Rounds down, so a cut-off last frame is dropped: 7 bytes of stereo give one frame.
      size_t frames = avail / (2 * static_cast<size_t>(channels));
      s.samples.resize(frames);
      for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
          sum += static_cast<int16_t>(Get16(body + (i * channels + c) * 2)) / 32768.0f;
        }
        s.samples[i] = sum / channels;
      }
      return s;
    }
    // Chunks are padded to an even length, so a 5-byte body moves pos by 14.
    pos += 8 + size + (size & 1);
    if (size > b.size()) break;
  }
  return std::nullopt;
}
