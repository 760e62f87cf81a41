#pragma once

#include <vector>

namespace hs {

// Tangents are slopes (value per unit of time); an infinite tangent makes a step.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A cubic Hermite curve through its keys, held flat beyond the first and last key.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Keys stay sorted by time; a key at an existing time goes after the ones already there.
  // Keys at a time that is not finite are left out.
  void addKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }

  // 0 for a curve without keys; a NaN time reads as the first key's value.
  float evaluate(float t) const;

  // Flat tangents at both ends; a single key when t0 == t1.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  // A straight line between the two keys; a single key when t0 == t1.
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace hs
