/*
 * Copies the window's back buffer into a top-down RGBA image and encodes such an image as a PNG
 * file. captureFrame produces exactly the layout that writePng checks for: four bytes per pixel,
 * no row padding, top row first. Both refuse sizes outside the same limit and report failure
 * through the log and the return value, without throwing errors of their own. Capturing needs a
 * current GL context; writing uses no GL at all.
 */
#include "desktop/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "desktop/GlApi.h"
#include "platform/log/Log.h"

namespace hs {

namespace {

// At this limit an image takes 16384 * 16384 * 4 = 1,073,741,824 bytes, which is why the byte
// counts are computed in std::size_t.
constexpr int kMaxDimension = 16384;

}  // namespace

RgbaImage captureFrame(Log& log, int width, int height) {
  RgbaImage image;
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
    log.error("Screenshot: frame size " + std::to_string(width) + "x" + std::to_string(height) +
              " is out of range");
    return image;
  }
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // RGBA rows are a multiple of four bytes, so this alignment adds no padding. A row length of 0
  // means rows as wide as the read; a value left by other code would spread them past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL reads bottom row first; images here are top-down.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Rows are swapped in pairs from the outside in. With height 5, rows 0 and 4 then 1 and 3 change
  // places, and the middle row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* bottom = image.pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  // The window's alpha is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool writePng(Log& log, const std::string& path, const RgbaImage& image) {
  if (!image.valid() || image.width > kMaxDimension || image.height > kMaxDimension) {
    log.error("Screenshot: not writing " + path + ": the image is " + std::to_string(image.width) +
              "x" + std::to_string(image.height) + " with " + std::to_string(image.pixels.size()) +
              " bytes");
    return false;
  }
  // Opening with "wb" empties an existing file, so the image is checked before this point.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    log.error("Screenshot: cannot open " + path + " for writing");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    // Either pointer may still be null here; libpng's destroy function accepts that, so one branch
    // serves both failures.
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    log.error("Screenshot: libpng could not start");
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // libpng's row type is not const, but writing only reads the pixels, as no transform is set.
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4);
  }
  // libpng reports errors by longjmp; nothing with a destructor is created past this point.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    log.error("Screenshot: libpng failed while writing " + path);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only on closing, so a full disk can show up here first and
  // must count as a failed write.
  const bool closed = std::fclose(file) == 0;
  if (!closed) log.error("Screenshot: could not finish writing " + path);
  return closed;
}

}  // namespace hs
