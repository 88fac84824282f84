/*
 * Serializes a clip in memory as a 44-byte header followed by the samples, appending single bytes
 * low end first so the result does not depend on the machine's byte order.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform::audio {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}
void tag(std::vector<std::uint8_t>& out, std::string_view fourCc) {
  for (char c : fourCc) out.push_back(std::uint8_t(c));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Clip& clip) {
  const auto dataBytes = std::uint32_t(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  tag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and length: 44 - 8 = 36, plus the data.
  put32(out, 36 + dataBytes);
  tag(out, "WAVE");
  tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  tag(out, "data");
  put32(out, dataBytes);
  // Clamping first keeps loud mixes from wrapping around in 16 bits; -1 becomes -32767, so -32768
  // is never written.
  for (float sample : clip.samples)
    put16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))));
  return out;
}

}  // namespace platform::audio
