#pragma once
// PNG and JPEG bytes into a Picture, on libpng and libjpeg. The size in the file's header is
// checked against the caps before a single pixel is allocated, so a hostile header cannot ask
// for gigabytes; anything undecodable gives no picture and a reason.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/image/Picture.h"

namespace hs {

struct ImageLimits {
  std::size_t maxPixels = 4096u * 4096u;
  int maxSide = 8192;
};

// Empty (and `error` set) when the bytes are neither a PNG nor a JPEG that decodes within the limits.
std::shared_ptr<Picture> decodeImage(std::span<const std::uint8_t> bytes, std::string& error,
                                     const ImageLimits& limits = {});

}  // namespace hs
