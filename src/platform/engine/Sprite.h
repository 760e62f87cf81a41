#pragma once
// A picture the UI shows: a named image file of the content folder, a flat colour, or pixels
// made at run time.

#include <memory>
#include <string>

#include "platform/image/Picture.h"
#include "platform/math/Math.h"

namespace hs {

struct Sprite {
  std::string name;
  std::string file;  // relative to the content folder; empty for a flat colour
  Vec4 colour{1.0f};
  // A picture made at run time (a downloaded icon): its pixels, the part of them shown, the
  // pivot within that part and how many pixels make one world unit.
  std::shared_ptr<const Picture> picture;
  Vec4 rect{0.0f};  // x, y, width, height in pixels
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
};

}  // namespace hs
