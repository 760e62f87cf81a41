#pragma once
// The sun's depth map for shadows at high quality, and the light-space box it covers.

#include "desktop/GlApi.h"
#include "platform/math/Math.h"

namespace hs {

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

class ShadowMap {
public:
  static constexpr int kSize = 2048;

  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool ensure();
  void bindForWriting() const;
  void bindTexture(int unit) const;
  void destroy();

  // A view-projection for a light travelling along `direction` that sees everything inside
  // `casters`, centred on `focus` and `radius` wide. Its centre snaps to whole texels so the
  // shadow edges do not crawl as the camera moves.
  static Mat4 lightViewProjection(Vec3 direction, const Bounds& casters, Vec3 focus, float radius);

private:
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  bool valid_ = false;
};

}  // namespace hs
