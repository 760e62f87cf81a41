/*
 * Checks the WAV reader and writer, first with a whole clip through memory and through a file,
 * then with bytes altered by hand to reach each refusal. The output of encodeWav serves as the
 * good file, and the edits rely on its layout: the RIFF header fills bytes 0 to 11, the format
 * chunk 12 to 35, the data chunk's header 36 to 43, and the samples follow. A refused file gives a
 * null clip and one warning that names it.
 */
#include "platform/audio/WavFile.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace hs {
namespace {

// Four stereo frames, 16 bytes of sound, with both 16-bit extremes and negative values to show up
// any error in sign or byte order.
AudioClip stereoClip() {
  AudioClip clip;
  clip.name = "pair";
  clip.sampleRate = 22050;
  clip.channels = 2;
  clip.samples = {0, -1, 32767, -32768, 1234, -4321, 7, 8};
  return clip;
}

// Overwrites four bytes in place, lowest byte first as WAV stores numbers. It does not grow b, so
// at + 4 must lie within it.
void put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 24)};
  std::copy(bytes, bytes + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}
void put16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  std::copy(bytes, bytes + 2, b.begin() + static_cast<std::ptrdiff_t>(at));
}

class WavFileTest : public ::testing::Test {
protected:
  WavFileTest() { log.setEcho(false); }
  Log log;
};

TEST_F(WavFileTest, RoundTripThroughBytesAndFiles) {
  const AudioClip clip = stereoClip();
  ClipRef decoded = decodeWav(encodeWav(clip), "pair", log);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->samples, clip.samples);
  EXPECT_EQ(decoded->sampleRate, 22050);
  EXPECT_EQ(decoded->channels, 2);

  const test::TempDir temp;
  const auto dir = temp.path();
  ASSERT_TRUE(writeWav(dir / "kettle.wav", clip, log));
  ClipRef read = readWav(dir / "kettle.wav", log);
  ASSERT_TRUE(read);
  // The name comes from the file, not from the clip that was written, which was called "pair".
  EXPECT_EQ(read->name, "kettle");
  EXPECT_EQ(read->samples, clip.samples);
  EXPECT_FALSE(std::filesystem::exists(dir / "kettle.wav.tmp"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(WavFileTest, SkipsUnknownChunksWithTheirPadding) {
  std::vector<uint8_t> bytes = encodeWav(stereoClip());
  // An odd-sized "LIST" chunk and its pad byte between the format and the data.
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Byte 36 is where the data chunk begins. The new chunk gives its size as 3 but takes up 4 bytes
  // after its header, so a reader that moved on by 3 would look for the next chunk one byte early.
  // The total size in the RIFF header is not updated, and the reader must accept that.
  bytes.insert(bytes.begin() + 36, list.begin(), list.end());
  ClipRef decoded = decodeWav(bytes, "pair", log);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->samples, stereoClip().samples);
}

TEST_F(WavFileTest, RefusesWhatItCannotPlayWithOneLine) {
  const std::vector<uint8_t> good = encodeWav(stereoClip());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* line;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "not a RIFF/WAVE file"});
  {
    auto b = good;
    std::memcpy(b.data() + 8, "AVI ", 4);
    cases.push_back({"not wave", b, "not a RIFF/WAVE file"});
  }
  {
    auto b = good;
    // Ten bytes of sound remain while the chunk still claims 16.
    b.resize(b.size() - 6);
    cases.push_back({"truncated data", b, "truncated (a chunk runs past the end of the file)"});
  }
  {
    auto b = good;
    // Added to the data's start at 44 in 32 bits, this size would wrap round to 28 and seem to
    // fit, so the check must not overflow.
    put32(b, 40, 0xFFFFFFF0u);
    cases.push_back({"huge data size", b, "truncated (a chunk runs past the end of the file)"});
  }
  {
    auto b = good;
    put32(b, 16, 0x7FFFFFFFu);
    cases.push_back({"huge format size", b, "truncated (a chunk runs past the end of the file)"});
  }
  {
    auto b = good;
    // Format 3 is floating point in the WAV standard. The sample width at byte 34 is changed to
    // match, and both numbers appear in the message.
    put16(b, 20, 3);
    put16(b, 34, 32);
    cases.push_back({"float", b, "not 16-bit PCM (format 3, 32 bits)"});
  }
  {
    auto b = good;
    put16(b, 34, 8);
    cases.push_back({"8-bit", b, "not 16-bit PCM (format 1, 8 bits)"});
  }
  {
    auto b = good;
    put16(b, 22, 0);
    cases.push_back({"no channels", b, "0 channels"});
  }
  {
    auto b = good;
    put32(b, 24, 0);
    cases.push_back({"zero rate", b, "sample rate 0"});
  }
  {
    auto b = good;
    // Cuts the file just before the data chunk, while the next case keeps the chunk and sets its
    // size to 0. Both give the same message.
    b.resize(36);
    cases.push_back({"no data", b, "no sound data"});
  }
  {
    auto b = good;
    put32(b, 40, 0);
    cases.push_back({"empty data", b, "no sound data"});
  }
  {
    std::vector<uint8_t> b(good.begin(), good.begin() + 12);
    // Leaves out bytes 12 to 35, the format chunk, so the samples arrive before anything says how
    // to read them.
    b.insert(b.end(), good.begin() + 36, good.end());
    cases.push_back({"data first", b, "sound data before its format"});
  }
  for (const Case& c : cases) {
    // Each case must leave exactly one line, so the line of the case before has to go first.
    log.clear();
    EXPECT_FALSE(decodeWav(c.bytes, "x", log)) << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning) << c.what;
    EXPECT_EQ(log.lines()[0].text, std::string("audio: clip 'x' refused: ") + c.line) << c.what;
  }
}

TEST_F(WavFileTest, MissingFileIsRefused) {
  EXPECT_FALSE(readWav(std::filesystem::path(::testing::TempDir()) / "hs_no_such_clip.wav", log));
  ASSERT_EQ(log.lines().size(), 1u);
  // Only the start is compared, since the rest of the line can differ between machines.
  EXPECT_EQ(log.lines()[0].text.rfind("audio: clip 'hs_no_such_clip' refused: cannot read ", 0), 0u);
}

}  // namespace
}  // namespace hs
