/*
 * Decodes images encoded in memory and checks that each comes back as four bytes a pixel or as
 * null with a reason. A table row holds the bytes, the limits and either the expected width or the
 * start of the error. The colour of a pixel is checked separately at the end.
 */
#include <gtest/gtest.h>

#include "crosspromo/PromoFixture.h"
#include "platform/image/ImageDecoder.h"

namespace hs::test {
namespace {

// The span only points at the string's bytes, so the string has to outlive it.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string tinyJpeg() { return jpegOf(8, 8, 128); }

TEST(ImageDecoder, DecodesWithinTheCapsAndRefusesTheRest) {
  struct Case {
    const char* name;
    std::string bytes;
    ImageLimits limits;
    int width;  // 0: no picture expected
    const char* error;
  };
  const std::string png = pngOf(3, 2, 10, 20, 30);
  const std::string progressive =
      encodeJpeg(std::vector<std::uint8_t>(static_cast<std::size_t>(64 * 48 * 3), 90), 64, 48, 80, true);
  // A scan repeated 400 times decodes the picture 400 times over: no real picture has so many.
  const std::string repeating = jpegRepeatingItsLastScan(64, 48, 400);
  ImageLimits littleWork;
  // Allows 20 passes over 64 × 48, or 61440 pixels. The file with 100 repeats is therefore stopped
  // at scan 21, well before the general cap of 256.
  littleWork.maxScanPixels = 20u * 64u * 48u;
  // The PNG has 3 × 2 = 6 pixels, one over maxPixels = 5, and is one wider than maxSide = 2, so
  // each of the last two rows breaks a single limit.
  const Case cases[] = {
      {"progressive jpeg", progressive, {}, 64, ""},
      {"a scan repeated 400 times", repeating, {}, 0, "JPEG: more than 256 scans"},
      {"more scans than its size allows", jpegRepeatingItsLastScan(64, 48, 100), littleWork, 0,
       "JPEG: too many scans (21) for a picture of 64x48"},
      {"png", png, {}, 3, ""},
      {"jpeg", tinyJpeg(), {}, 8, ""},
      {"text", "not an image", {}, 0, "Not a PNG or JPEG image"},
      {"cut png", png.substr(0, png.size() / 2), {}, 0, "PNG: "},
      {"cut jpeg", tinyJpeg().substr(0, 40), {}, 0, "JPEG: "},
      {"too many pixels", png, {.maxPixels = 5, .maxSide = 8192}, 0, "Image size 3x2 is out of range"},
      {"too wide", png, {.maxPixels = 100, .maxSide = 2}, 0, "Image size 3x2 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto picture = decodeImage(bytesOf(c.bytes), error, c.limits);
    if (c.width == 0) {
      EXPECT_EQ(picture, nullptr);
      // Searching backwards from position 0 tests for a prefix, so "PNG: " accepts whatever
      // wording follows it.
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
      continue;
    }
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->rgba.size(), static_cast<std::size_t>(picture->width * picture->height * 4));
  }
  std::string error;
  auto picture = decodeImage(bytesOf(png), error);
  ASSERT_NE(picture, nullptr);
  // Three different colour values prove the channel order, and 255 the alpha in fourth place.
  EXPECT_EQ((std::vector<std::uint8_t>(picture->rgba.begin(), picture->rgba.begin() + 4)),
            (std::vector<std::uint8_t>{10, 20, 30, 255}));
}

}  // namespace
}  // namespace hs::test
