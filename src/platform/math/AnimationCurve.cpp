#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace hs {

namespace {

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// A key at a time that is not a number has no place in the order; it would break the search.
bool placeless(const Keyframe& k) { return !std::isfinite(k.time); }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::erase_if(keys_, placeless);
  std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

void AnimationCurve::addKey(Keyframe key) {
  if (placeless(key)) return;
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, earlier), key);
}

float AnimationCurve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  // A time that is not a number reads as the start, like every time before the first key.
  if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;

  // First key strictly after t; the one before it is at or before t, so d > 0.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t}, earlier);
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  const float d = k1.time - k0.time;
  const float s = (t - k0.time) / d;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float m0 = k0.outTangent * d;
  const float m1 = k1.inTangent * d;
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
         (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
  return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

}  // namespace hs
