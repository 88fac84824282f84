#pragma once
// A clip as the bytes of a WAV file (16-bit PCM, mono), the form the mixer
// loads and a tool can write into assets/.
#include <cstdint>
#include <vector>

#include "platform/audio/synth.h"

namespace platform::audio {

std::vector<std::uint8_t> encodeWav(const Clip& clip);

}  // namespace platform::audio
