#pragma once
// Pixels the UI can show: 8-bit RGBA, rows from the top, width × height × 4 bytes.

#include <cstdint>
#include <vector>

namespace hs {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace hs
