#pragma once
// PNG and JPEG bytes into a Picture, on libpng and libjpeg. The size in the file's header is
// checked against the caps before a single pixel is allocated, so a hostile header cannot ask
// for gigabytes, and a JPEG's scans are counted as they come, so one that repeats a scan over
// and over cannot keep the decoder busy for minutes; anything undecodable gives no picture and a
// reason.

#include <atomic>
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
  // A progressive JPEG has about ten scans; an encoder that tunes them makes a few dozen.
  int maxScans = 256;
  // Every scan goes over the whole picture, so the work is bounded by scans × pixels: 64 scans of
  // the largest picture, about a second of one core.
  std::uint64_t maxScanPixels = 64ull * 4096u * 4096u;
  // Checked while a JPEG decodes: set, the decoding gives up.
  const std::atomic<bool>* cancel = nullptr;
};

// Empty (and `error` set) when the bytes are neither a PNG nor a JPEG that decodes within the limits.
std::shared_ptr<Picture> decodeImage(std::span<const std::uint8_t> bytes, std::string& error,
                                     const ImageLimits& limits = {});

}  // namespace hs
