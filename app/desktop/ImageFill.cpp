/*
 * Cuts an image down to its filled part and returns that as a triangle fan. imageFillFan() settles
 * the empty and full cases first, then picks a smaller quad or a radial sweep. Positions are
 * worked out first and uvAt() derives the texture coordinates from them, so a partial fill crops
 * the picture instead of squeezing it. Screen y grows downwards throughout.
 */
#include "desktop/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace hs {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Divides by the rect's size, so imageFillFan() must have turned away empty rects. With x 100 and
// width 200, position 150 gives t = 0.25; a u range of 0.5 to 1 then yields 0.625.
Vec2 uvAt(const UiImage& image, Vec2 position) {
  const Vec2 origin{image.rect.x, image.rect.y};
  const Vec2 size{image.rect.width, image.rect.height};
  const Vec2 t = (position - origin) / size;
  return image.uvMin + (image.uvMax - image.uvMin) * t;
}

std::vector<FillVertex> quad(const UiImage& image, Vec2 min, Vec2 max) {
  return {{min, uvAt(image, min)},
          {{max.x, min.y}, uvAt(image, {max.x, min.y})},
          {max, uvAt(image, max)},
          {{min.x, max.y}, uvAt(image, {min.x, max.y})}};
}

// The point where a ray from the centre at `angle` (radians, clockwise from straight up on
// screen) leaves the rect.
Vec2 edgePoint(Vec2 centre, Vec2 half, float angle) {
  const Vec2 d{std::sin(angle), -std::cos(angle)};
  // A ray along an axis never meets the sides parallel to it; the huge distance lets the other one
  // win the min.
  const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
  const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
  return centre + d * std::min(tx, ty);
}

float originAngle(UiFillOrigin origin) {
  switch (origin) {
    case UiFillOrigin::Top: return 0.0f;
    case UiFillOrigin::Right: return kTwoPi * 0.25f;
    case UiFillOrigin::Bottom: return kTwoPi * 0.5f;
    case UiFillOrigin::Left: return kTwoPi * 0.75f;
  }
  return 0.0f;
}

std::vector<FillVertex> radial(const UiImage& image, float amount) {
  const Vec2 half{image.rect.width * 0.5f, image.rect.height * 0.5f};
  const Vec2 centre = Vec2(image.rect.x, image.rect.y) + half;
  const float start = originAngle(image.fillOrigin);
  const float sweep = kTwoPi * amount * (image.clockwise ? 1.0f : -1.0f);

  // The edge is straight between corners, so the fan needs the start, the end and every corner
  // swept past in between.
  const float cornerAngle = std::atan2(half.x, half.y);
  // Clockwise from the top right; 45, 135, 225 and 315 degrees for a square.
  const float corners[4] = {cornerAngle, kTwoPi * 0.5f - cornerAngle, kTwoPi * 0.5f + cornerAngle,
                            kTwoPi - cornerAngle};
  std::vector<float> angles{start};
  std::vector<float> passed;
  for (float corner : corners) {
    // Distance along the sweep's direction from the start to this corner, in [0, 2pi).
    float along = image.clockwise ? corner - start : start - corner;
    // fmod keeps the sign of its input, so two turns are added first: from Left (270 degrees)
    // clockwise to the corner at 45, -225 becomes 495, then 135.
    along = std::fmod(along + 2.0f * kTwoPi, kTwoPi);
    // The margin drops a corner that coincides with the start or the end, which would add an empty
    // triangle.
    if (along > 1e-5f && along < std::abs(sweep) - 1e-5f) passed.push_back(along);
  }
  // The corners are listed from the top, not from the start. Left, clockwise, three quarters of a
  // square finds 135, 225, 45; unsorted, the fan would fold over itself.
  std::sort(passed.begin(), passed.end());
  for (float along : passed) angles.push_back(start + (image.clockwise ? along : -along));
  angles.push_back(start + sweep);

  std::vector<FillVertex> fan{{centre, uvAt(image, centre)}};
  for (float angle : angles) {
    const Vec2 p = edgePoint(centre, half, angle);
    fan.push_back({p, uvAt(image, p)});
  }
  return fan;
}

}  // namespace

std::vector<FillVertex> imageFillFan(const UiImage& image) {
  if (image.rect.width <= 0.0f || image.rect.height <= 0.0f) return {};
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  const Vec2 min{image.rect.x, image.rect.y};
  const Vec2 max = min + Vec2(image.rect.width, image.rect.height);
  if (amount >= 1.0f) return quad(image, min, max);

  switch (image.fillMethod) {
    case UiFillMethod::Horizontal:
      // Any origin but Right fills from the left. From Right, x 100, width 200 and amount 0.25
      // leave 250 to 300.
      if (image.fillOrigin == UiFillOrigin::Right) {
        return quad(image, {max.x - image.rect.width * amount, min.y}, max);
      }
      return quad(image, min, {min.x + image.rect.width * amount, max.y});
    case UiFillMethod::Vertical:
      // Likewise, any origin but Top fills upwards from the bottom edge.
      if (image.fillOrigin == UiFillOrigin::Top) {
        return quad(image, min, {max.x, min.y + image.rect.height * amount});
      }
      return quad(image, {min.x, max.y - image.rect.height * amount}, max);
    case UiFillMethod::Radial360:
      return radial(image, amount);
  }
  // Reached only by a value outside the enum, which shows the whole image.
  return quad(image, min, max);
}

}  // namespace hs
