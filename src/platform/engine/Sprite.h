#pragma once
// A picture the UI shows: a named image file of the content folder, or a flat colour.

#include <string>

#include "platform/math/Math.h"

namespace hs {

struct Sprite {
  std::string name;
  std::string file;  // relative to the content folder; empty for a flat colour
  Vec4 colour{1.0f};
};

}  // namespace hs
