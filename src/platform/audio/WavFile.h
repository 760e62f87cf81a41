#pragma once
// RIFF/WAVE files of 16-bit PCM, the one format our clips are stored in. The reader takes
// files a designer (or anyone) may have replaced, so no size in a header is believed beyond
// the bytes actually present; anything it cannot play is refused with one log line.

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace hs {

class Log;

std::vector<uint8_t> encodeWav(const AudioClip& clip);
// The clip is named `name`; an empty ClipRef when the bytes are not a playable 16-bit PCM WAV.
ClipRef decodeWav(std::span<const uint8_t> bytes, const std::string& name, Log& log);

// Writes through a temporary file and a rename, so a crash never leaves half a clip behind.
bool writeWav(const std::filesystem::path& path, const AudioClip& clip, Log& log);
// The clip is named after the file's stem.
ClipRef readWav(const std::filesystem::path& path, Log& log);

}  // namespace hs
