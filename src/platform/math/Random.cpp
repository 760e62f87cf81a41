#include "platform/math/Random.h"

#include <cmath>
#include <utility>

namespace hs {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// Stream selector 54, odd as the generator requires.
constexpr uint64_t kIncrement = (54ULL << 1u) | 1u;

}  // namespace

Random::Random(uint64_t seed) { this->seed(seed); }

void Random::seed(uint64_t seed) {
  state_ = 0;
  nextU32();
  state_ += seed;
  nextU32();
}

uint32_t Random::nextU32() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

float Random::unitFromBits(uint32_t bits) {
  return static_cast<float>(static_cast<double>(bits) / 4294967295.0);
}

float Random::value() { return unitFromBits(nextU32()); }

float Random::range(float a, float b) {
  if (b < a) std::swap(a, b);
  const float t = value();
  // Ends exactly, and never a rounding step past b in between.
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  const auto r = static_cast<float>(a + (static_cast<double>(b) - a) * t);
  return r < a ? a : (r > b ? b : r);
}

int32_t Random::range(int32_t lo, int32_t hi) {
  const uint64_t bits = nextU32();
  if (lo == hi) return lo;
  // Multiply-shift keeps the result in bounds with one draw; its bias is below 2^-32 per value.
  if (lo < hi) {
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int32_t>(lo + static_cast<int64_t>((bits * span) >> 32u));
  }
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(lo) - hi);
  return static_cast<int32_t>(lo - static_cast<int64_t>((bits * span) >> 32u));
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    const Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    const Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  // Points too close to the centre have no trustworthy direction.
  for (;;) {
    const Vec3 p = insideUnitSphere();
    const float sq = glm::dot(p, p);
    if (sq > 1e-8f) return p / std::sqrt(sq);
  }
}

Quat Random::rotationUniform() {
  // Uniform in the 4-ball, pushed out to its surface: uniform over all rotations.
  for (;;) {
    const Vec4 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f),
                 range(-1.0f, 1.0f));
    const float sq = glm::dot(p, p);
    if (sq <= 1.0f && sq > 1e-8f) {
      const float inv = 1.0f / std::sqrt(sq);
      return Quat(p.w * inv, p.x * inv, p.y * inv, p.z * inv);
    }
  }
}

}  // namespace hs
