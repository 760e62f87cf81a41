/*
 * Converts clips to and from 16-bit PCM WAV, in memory and on disk. Reading checks the file's
 * size, loads it whole and walks its chunks until the first sound data, which must follow a valid
 * format chunk. A refused clip gives one warning and a null pointer. Writing goes through a
 * temporary file that is renamed over the target.
 */
#include "platform/audio/WavFile.h"

#include "platform/log/Log.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace hs {

namespace {

// Larger than any clip this game ships; a bigger file is refused rather than read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Writes at fixed offsets into a buffer sized up front.
void put16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v & 0xFF);
  at[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
void put32(uint8_t* at, uint32_t v) {
  put16(at, v & 0xFFFF);
  put16(at + 2, v >> 16);
}
void putTag(uint8_t* at, const char* tag) { std::memcpy(at, tag, 4); }

// The getters and tagIs() do no bounds checks; decodeWav() makes sure the bytes are there before
// each call.
uint16_t get16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t get32(std::span<const uint8_t> b, std::size_t at) {
  // The upper half is widened before the shift, because a uint16_t would promote to a signed int
  // and could shift into its sign bit.
  return static_cast<uint32_t>(get16(b, at)) | (static_cast<uint32_t>(get16(b, at + 2)) << 16);
}
bool tagIs(std::span<const uint8_t> b, std::size_t at, const char* tag) {
  for (int i = 0; i < 4; ++i) {
    if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
  }
  return true;
}

ClipRef refuse(Log& log, const std::string& name, const std::string& why) {
  log.warning("audio: clip '" + logValue(name) + "' refused: " + why);
  return nullptr;
}

}  // namespace

// Lays out a fixed 44-byte header and then the samples, all little-endian whatever the machine's
// own byte order.
std::vector<uint8_t> encodeWav(const AudioClip& clip) {
  const uint32_t channels = static_cast<uint32_t>(clip.channels);
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  uint8_t* h = out.data();
  putTag(h, "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size field, hence 36 and not 44.
  put32(h + 4, 36 + dataBytes);
  putTag(h + 8, "WAVE");
  putTag(h + 12, "fmt ");
  put32(h + 16, 16);
  put16(h + 20, kFormatPcm);
  put16(h + 22, channels);
  put32(h + 24, rate);
  // Bytes per second: 44100 Hz in mono gives 88200.
  put32(h + 28, rate * channels * 2);
  put16(h + 32, channels * 2);
  put16(h + 34, 16);
  putTag(h + 36, "data");
  put32(h + 40, dataBytes);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) put16(h + 44 + 2 * i, static_cast<uint16_t>(clip.samples[i]));
  return out;
}

// Chunks other than the format and the sound data are skipped, so extra metadata does no harm.
ClipRef decodeWav(std::span<const uint8_t> bytes, const std::string& name, Log& log) {
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
    return refuse(log, name, "not a RIFF/WAVE file");
  }
  bool haveFormat = false;
  uint16_t channels = 0;
  uint32_t rate = 0;
  std::size_t at = 12;
  // `at` never exceeds the size here, so the unsigned subtraction cannot wrap. Eight bytes are a
  // chunk's tag and length.
  while (bytes.size() - at >= 8) {
    const uint32_t size = get32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Compared with the bytes left instead of adding `size` to `body`, a sum that could overflow
    // where size_t has 32 bits.
    if (size > bytes.size() - body) return refuse(log, name, "truncated (a chunk runs past the end of the file)");
    if (tagIs(bytes, at, "fmt ")) {
      // The fields read below end at byte 16 of the chunk.
      if (size < 16) return refuse(log, name, "format chunk too short");
      uint16_t format = get16(bytes, body);
      channels = get16(bytes, body + 2);
      rate = get32(bytes, body + 4);
      const uint16_t blockAlign = get16(bytes, body + 12);
      const uint16_t bits = get16(bytes, body + 14);
      // The extensible header names the real format in the first two bytes of its sub-format.
      if (format == kFormatExtensible && size >= 26) format = get16(bytes, body + 24);
      if (format != kFormatPcm || bits != 16) {
        return refuse(log, name, "not 16-bit PCM (format " + std::to_string(format) + ", " +
                                     std::to_string(bits) + " bits)");
      }
      if (channels < 1 || channels > 2) return refuse(log, name, std::to_string(channels) + " channels");
      if (rate < 8000 || rate > 192000) return refuse(log, name, "sample rate " + std::to_string(rate));
      if (blockAlign != channels * 2) return refuse(log, name, "inconsistent block size");
      haveFormat = true;
    } else if (tagIs(bytes, at, "data")) {
      if (!haveFormat) return refuse(log, name, "sound data before its format");
      const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
      // Rounds down to whole frames: 10 bytes of stereo give 2 frames and the last 2 bytes are
      // ignored.
      const std::size_t frames = size / frameBytes;
      if (frames == 0) return refuse(log, name, "no sound data");
      auto clip = std::make_shared<AudioClip>();
      clip->name = name;
      clip->sampleRate = static_cast<int>(rate);
      clip->channels = channels;
      clip->samples.resize(frames * channels);
      for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        // The cast brings back the sign: bytes FF FF read as 65535 and become -1.
        clip->samples[i] = static_cast<int16_t>(get16(bytes, body + i * 2));
      }
      return clip;
    }
    // Chunks are padded to an even length; a missing pad byte at the very end is harmless.
    at = body + size + (size & 1u);
    // An odd-sized last chunk without its pad byte puts `at` one past the end, which would wrap
    // the subtraction in the loop condition.
    if (at > bytes.size()) break;
  }
  return refuse(log, name, haveFormat ? "no sound data" : "no format chunk");
}

// The temporary file sits beside the target, so a failed write leaves an existing file at `path`
// as it was.
bool writeWav(const std::filesystem::path& path, const AudioClip& clip, Log& log) {
  const std::vector<uint8_t> bytes = encodeWav(clip);
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      log.warning("audio: cannot write " + path.string());
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    log.warning("audio: cannot write " + path.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// The clip is named after the file without its extension: "music.wav" becomes "music".
ClipRef readWav(const std::filesystem::path& path, Log& log) {
  const std::string name = path.stem().string();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return refuse(log, name, "cannot read " + path.string() + ": " + ec.message());
  if (size > kMaxFileBytes) return refuse(log, name, "file larger than " + std::to_string(kMaxFileBytes) + " bytes");
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A read that comes up short, as when the file shrank after its size was taken, sets the fail
  // state and is refused here.
  if (!in) return refuse(log, name, "cannot read " + path.string());
  return decodeWav(bytes, name, log);
}

}  // namespace hs
