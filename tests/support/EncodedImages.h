#pragma once
// Pictures encoded in memory, as a server would send them: for the tests and benchmarks of the
// image decoder and the promotion's icons.

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace hs::test {

// RGBA pixels, width × height, rows from the top.
inline std::string encodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
  out.resize(size);
  return out;
}

// RGB pixels, width × height, rows from the top; a baseline JPEG of that quality, or a
// progressive one.
inline std::string encodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality,
                              bool progressive = false) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(info.next_scanline) *
                                                         static_cast<std::size_t>(width) * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

// A progressive JPEG of a width × height pattern (or of one grey, whose scans are tiny) whose
// last scan comes `repeats` times more before the end of the image: each copy is decoded over
// the whole picture once again.
inline std::string jpegRepeatingItsLastScan(int width, int height, int repeats, bool flat = false) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 128);
  if (!flat)
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>((i * 7919u) >> 3);
  const std::string jpeg = encodeJpeg(rgb, width, height, 90, true);
  const std::size_t lastScan = jpeg.rfind("\xFF\xDA");
  const std::size_t end = jpeg.size() - 2;  // the end-of-image marker
  std::string out = jpeg.substr(0, end);
  const std::string scan = jpeg.substr(lastScan, end - lastScan);
  for (int i = 0; i < repeats; ++i) out += scan;
  return out + jpeg.substr(end);
}

}  // namespace hs::test
