#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace hs {

// A PCG32 generator (XSH-RR output, one fixed stream). Everything below is built from integer
// steps and correctly rounded float arithmetic only, so a seed gives the same sequence on every
// platform and compiler. Every call draws a fixed number of values except the rejection
// samplers (circle, sphere, rotation), which draw until a sample lands inside.
class Random {
 public:
  explicit Random(uint64_t seed = 1);

  void seed(uint64_t seed);
  uint32_t nextU32();

  // [0, 1], both ends included.
  float value();
  // [a, b], both ends included; reversed bounds are swapped. Draws one value.
  float range(float a, float b);
  // [lo, hi) when lo < hi; lo when they are equal; (hi, lo] when hi < lo, mirroring the
  // forward case from the top. Always draws one value, whatever the bounds.
  int32_t range(int32_t lo, int32_t hi);

  Vec2 insideUnitCircle();
  Vec3 insideUnitSphere();
  Vec3 onUnitSphere();
  Quat rotationUniform();

  // The mapping value() applies to a raw draw: 0 -> 0.0f and 0xFFFFFFFF -> 1.0f.
  static float unitFromBits(uint32_t bits);

 private:
  uint64_t state_ = 0;
};

}  // namespace hs
