/*
 * Checks that images reach disk as PNG unchanged and that frames read back from the window are the
 * right way up. Written files are decoded again with libpng and compared byte for byte, and
 * refused images must leave one log line and no file. The capture tests draw through the fixture's
 * renderer first and then look at single pixels.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <string>

#include "GlFixture.h"

namespace hs::test {
namespace {

std::string tempPath(const std::string& name) {
  return (std::filesystem::path(::testing::TempDir()) / name).string();
}

// Reads a PNG back through libpng's own reader, as RGBA.
RgbaImage readPng(const std::string& path) {
  // libpng's simplified reader needs a zeroed struct with the version filled in before the first
  // call.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  RgbaImage image;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return image;
  // Must come before PNG_IMAGE_SIZE, which works from the format: four bytes a pixel make 740
  // bytes for 37x5.
  png.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) return RgbaImage{};
  return image;
}

TEST(PngWriter, RoundTripsEveryByte) {
  Log log;
  log.setEcho(false);
  RgbaImage image;
  image.width = 37;  // odd, so a row is no multiple of eight bytes
  image.height = 5;
  for (int i = 0; i < image.width * image.height * 4; ++i) {
    // The i / 7 term stops the pattern repeating every 256 bytes, so shifted or swapped data shows
    // up.
    image.pixels.push_back(static_cast<std::uint8_t>((i * 37 + i / 7) & 0xff));
  }
  const std::string path = tempPath("hs_round_trip.png");
  ASSERT_TRUE(writePng(log, path, image)) << logText(log);
  const RgbaImage back = readPng(path);
  EXPECT_EQ(back.width, image.width);
  EXPECT_EQ(back.height, image.height);
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_TRUE(log.lines().empty());
}

// An empty path means a file in the temporary directory, and line is then only the tail after that
// path. With a path given, line is the whole message.
struct BadImage {
  int width;
  int height;
  std::size_t bytes;
  std::string path;
  std::string line;
};

void PrintTo(const BadImage& c, std::ostream* out) {
  *out << c.width << "x" << c.height << "_" << c.bytes << "_bytes" << (c.path.empty() ? "" : "_unwritable");
}

class PngWriterRefuses : public ::testing::TestWithParam<BadImage> {};

TEST_P(PngWriterRefuses, WithOneLineAndNoFile) {
  const BadImage& c = GetParam();
  Log log;
  log.setEcho(false);
  RgbaImage image{c.width, c.height, std::vector<std::uint8_t>(c.bytes, 7)};
  const std::string path = c.path.empty() ? tempPath("hs_refused.png") : c.path;
  // A file left by an earlier run would make the last check fail.
  std::filesystem::remove(path);
  EXPECT_FALSE(writePng(log, path, image));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, c.path.empty() ? "Screenshot: not writing " + path + c.line : c.line);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The first case is one byte short of 4 * 4 * 4 = 64. The -2x-2 and 20000x1 cases have byte counts
// that match their product, so a size check alone would let them through. The 1x1 image is well
// formed and fails on its path.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngWriterRefuses,
    ::testing::Values(BadImage{4, 4, 63, "", ": the image is 4x4 with 63 bytes"},
                      BadImage{0, 0, 0, "", ": the image is 0x0 with 0 bytes"},
                      BadImage{-2, -2, 16, "", ": the image is -2x-2 with 16 bytes"},
                      BadImage{20000, 1, 80000, "", ": the image is 20000x1 with 80000 bytes"},
                      BadImage{1, 1, 4, "/nonexistent-dir/shot.png",
                               "Screenshot: cannot open /nonexistent-dir/shot.png for writing"}));

using CaptureTest = GlFixture;

// OpenGL counts rows from the bottom, so an unflipped capture would show blue at row 5 and red
// near the last row.
TEST_F(CaptureTest, ReadsTheFrameTopRowFirst) {
  clearWindow(0.0f, 0.0f, 1.0f);
  UiDrawList list;
  list.add(UiFilledRect{{0, 0, static_cast<float>(kWidth), 40}, {1, 0, 0, 1}, 0});
  ui.render(list, kWidth, kHeight);
  const RgbaImage frame = capture();
  ASSERT_TRUE(frame.valid());
  EXPECT_EQ(frame.at(10, 5)[0], 255);
  EXPECT_EQ(frame.at(10, 5)[2], 0);
  EXPECT_EQ(frame.at(10, kHeight - 5)[0], 0);
  EXPECT_EQ(frame.at(10, kHeight - 5)[2], 255);
  EXPECT_EQ(frame.at(10, kHeight - 5)[3], 255);
}

TEST_F(CaptureTest, RefusesAnImpossibleSize) {
  EXPECT_FALSE(captureFrame(log, 0, 100).valid());
  EXPECT_FALSE(captureFrame(log, 100, 20000).valid());
  EXPECT_EQ(log.count("Screenshot: frame size 0x100 is out of range"), 1u);
  EXPECT_EQ(log.count("Screenshot: frame size 100x20000 is out of range"), 1u);
}

}  // namespace
}  // namespace hs::test
