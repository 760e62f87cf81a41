/*
 * Turns PNG or JPEG bytes in memory into a Picture with four bytes per pixel and unpadded rows,
 * top row first. decodeImage picks the decoder from the leading bytes, and both decoders pass the
 * header's size through sizeAllowed before they allocate pixels. A null result means failure, with
 * the reason in error. The JPEG path leaves libjpeg by longjmp, from jpegFail or jpegProgress, and
 * lands at the one setjmp in decodeJpeg.
 */
#include "platform/image/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <png.h>

namespace hs {

namespace {

bool sizeAllowed(std::size_t width, std::size_t height, const ImageLimits& limits, std::string& error) {
  // The sides are tested first, so the product is only computed for sides from 1 to maxSide.
  if (width == 0 || height == 0 || width > static_cast<std::size_t>(limits.maxSide) ||
      height > static_cast<std::size_t>(limits.maxSide) || width * height > limits.maxPixels) {
    error = "Image size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return false;
  }
  return true;
}

std::shared_ptr<Picture> decodePng(std::span<const std::uint8_t> bytes, std::string& error, const ImageLimits& limits) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return nullptr;
  }
  if (!sizeAllowed(image.width, image.height, limits, error)) {
    png_image_free(&image);
    return nullptr;
  }
  // Must be set before PNG_IMAGE_SIZE, which depends on it: 100x50 in RGBA needs 20000 bytes.
  // libpng converts other pixel layouts to this one.
  image.format = PNG_FORMAT_RGBA;
  auto picture = std::make_shared<Picture>();
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  picture->rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr)) {
    error = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return nullptr;
  }
  // A successful finish has already released libpng's state, so no png_image_free is needed.
  return picture;
}

struct JpegErrors {
  // Must stay the first member: libjpeg keeps a pointer to it, which jpegFail casts back to the
  // whole struct.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  // Set by the progress monitor when it stops the decoding; libjpeg's own message otherwise.
  char refusal[128];
};

[[noreturn]] void jpegFail(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegErrors*>(info->err);
  e->pub.format_message(info, e->message);
  // libjpeg requires that error_exit never returns.
  std::longjmp(e->jump, 1);
}

struct JpegProgress {
  // First member for the same reason: jpegProgress casts the pointer back.
  jpeg_progress_mgr pub;
  const ImageLimits* limits;
  JpegErrors* errors;
};

// libjpeg calls it at every new scan and every few rows, also while it takes in a progressive
// file's scans one after the other.
void jpegProgress(j_common_ptr common) {
  auto* p = reinterpret_cast<JpegProgress*>(common->progress);
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  const ImageLimits& limits = *p->limits;
  // Widened to 64 bits for the product below. Scan 10 of a 4000x3000 picture counts as 120,000,000
  // pixels, so large pictures are allowed fewer scans than small ones.
  const auto scans = static_cast<std::uint64_t>(info->input_scan_number > 0 ? info->input_scan_number : 0);
  char* refusal = p->errors->refusal;
  const std::size_t room = sizeof p->errors->refusal;
  if (info->input_scan_number > limits.maxScans) {
    std::snprintf(refusal, room, "more than %d scans", limits.maxScans);
  } else if (scans * info->image_width * info->image_height > limits.maxScanPixels) {
    std::snprintf(refusal, room, "too many scans (%llu) for a picture of %ux%u", static_cast<unsigned long long>(scans),
                  static_cast<unsigned>(info->image_width), static_cast<unsigned>(info->image_height));
  } else if (limits.cancel != nullptr && limits.cancel->load(std::memory_order_relaxed)) {
    std::snprintf(refusal, room, "cancelled");
  } else {
    return;
  }
  // The jump runs no destructors, so this function must hold no local that needs one.
  std::longjmp(p->errors->jump, 1);
}

// Replaces libjpeg's default, which prints to stderr; warnings do not fail the decoding.
void jpegQuiet(j_common_ptr) {}

std::shared_ptr<Picture> decodeJpeg(std::span<const std::uint8_t> bytes, std::string& error, const ImageLimits& limits) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  // Zeroed so that an empty refusal later tells libjpeg's own errors from a stop by jpegProgress.
  std::memset(&errors, 0, sizeof errors);
  info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = jpegFail;
  errors.pub.output_message = jpegQuiet;
  // Declared before the jump point: a failure inside libjpeg comes back here with it intact.
  std::shared_ptr<Picture> picture = std::make_shared<Picture>();
  JpegProgress progress;
  std::memset(&progress, 0, sizeof progress);
  progress.pub.progress_monitor = jpegProgress;
  progress.limits = &limits;
  progress.errors = &errors;
  // Returns 0 at first and 1 after a longjmp. Do not reassign picture below: a plain local changed
  // after setjmp has no defined value after the jump.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    error = std::string("JPEG: ") + (errors.refusal[0] != 0 ? errors.refusal : errors.message);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  // Has to follow jpeg_create_decompress, which clears the struct apart from a few fields such as
  // err.
  info.progress = &progress.pub;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!sizeAllowed(info.image_width, info.image_height, limits, error)) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  // Chosen after jpeg_read_header, which sets a default, and before decompression starts. This
  // libjpeg-turbo format fills alpha with 255.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  picture->width = static_cast<int>(info.output_width);
  picture->height = static_cast<int>(info.output_height);
  const std::size_t stride = static_cast<std::size_t>(picture->width) * 4;
  picture->rgba.resize(stride * static_cast<std::size_t>(picture->height));
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, which moves the target: at width 100 the
    // stride is 400 and row 3 starts at byte 1200.
    JSAMPROW row = picture->rgba.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return picture;
}

}  // namespace

std::shared_ptr<Picture> decodeImage(std::span<const std::uint8_t> bytes, std::string& error, const ImageLimits& limits) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  static constexpr std::uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
  // The length test keeps memcmp inside the span; empty or very short input falls through to the
  // error below.
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0)
    return decodePng(bytes, error, limits);
  if (bytes.size() >= sizeof kJpeg && std::memcmp(bytes.data(), kJpeg, sizeof kJpeg) == 0)
    return decodeJpeg(bytes, error, limits);
  error = "Not a PNG or JPEG image";
  return nullptr;
}

}  // namespace hs
