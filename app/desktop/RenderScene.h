#pragma once
// What one frame of the 3D world looks like, as plain data: the camera, the sun, the ambient
// light and a flat list of coloured primitives. The game fills it; the renderer only reads it.
//
// World axes: Y up, +Z forward, +X right. The camera looks along its rotation's +Z, with +X to
// the right of the screen. Colours are sRGB, alpha ignored for meshes.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace hs {

// Unit primitives, sized like the scene files expect: box 1x1x1 centred, sphere of diameter 1,
// capsule of height 2 and radius 0.5 along Y, cylinder of height 2 and diameter 1 along Y,
// plane 10x10 in XZ facing +Y.
enum class PrimitiveKind { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr int kPrimitiveKindCount = 5;

struct RenderCamera {
  Vec3 position{0.0f, 1.0f, -10.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fovYDegrees = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Vec4 clearColour{0.49f, 0.70f, 0.92f, 1.0f};  // the sky at its zenith; fog fades towards it
};

struct DirectionalLight {
  Vec3 direction{0.3f, -1.0f, 0.45f};  // the way the light travels
  Vec3 colour{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
};

// A model's triangles in its own space, normals per vertex (shared for smooth surfaces, split for
// flat ones). Loaded once from content and kept for the run, so instances may point at it.
struct ModelMesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<std::uint32_t> indices;
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};
  float radius = 0.0f;  // of the sphere round the model's origin that holds it
};

struct MeshInstance {
  PrimitiveKind kind = PrimitiveKind::Box;
  Mat4 model{1.0f};
  Vec4 colour{1.0f};
  const ModelMesh* mesh = nullptr;  // drawn instead of the primitive when set
};

struct RenderScene {
  RenderCamera camera;
  DirectionalLight light;
  Vec3 ambient{0.42f, 0.45f, 0.5f};
  std::vector<MeshInstance> instances;
};

}  // namespace hs
