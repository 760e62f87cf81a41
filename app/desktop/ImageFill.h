#pragma once
// The visible part of a partly filled image, as a triangle fan of positions with their texture
// coordinates: a quad for horizontal and vertical fills, the rect's centre and points along its
// edge for radial fills.

#include <vector>

#include "desktop/UiDrawList.h"

namespace hs {

struct FillVertex {
  Vec2 position;
  Vec2 uv;
};

// Empty when nothing is visible.
std::vector<FillVertex> imageFillFan(const UiImage& image);

}  // namespace hs
