#pragma once
// Reading the finished frame back and saving it as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace hs {

class Log;

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, rows from the top

  bool valid() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  // The pixel at (x, y) from the top-left; the caller keeps x and y inside the image.
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) * 4;
  }
};

// The window's back buffer as it will be presented: call after drawing and before
// Window::present(). An empty image, with a log line, when the size is not a sane drawable
// size.
RgbaImage captureFrame(Log& log, int width, int height);

// False, with a log line, when the image is not consistent or the file cannot be written.
bool writePng(Log& log, const std::string& path, const RgbaImage& image);

}  // namespace hs
