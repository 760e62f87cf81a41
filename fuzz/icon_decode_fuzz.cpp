// Fuzzes the icon decoder with arbitrary downloaded bytes: it must never crash or allocate past
// its caps, and a picture it returns must hold exactly width × height RGBA pixels.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/image/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  // Smaller caps than the game's keep each run quick; the header check and the count of a JPEG's
  // scans are the same code.
  const hs::ImageLimits limits{.maxPixels = 1024u * 1024u, .maxSide = 2048, .maxScanPixels = 64u * 1024u * 1024u};
  auto picture = hs::decodeImage(std::span<const std::uint8_t>(data, size), error, limits);
  if (picture) {
    const std::size_t expected = static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4;
    if (picture->width <= 0 || picture->height <= 0 || picture->rgba.size() != expected) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
