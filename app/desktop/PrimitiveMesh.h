#pragma once
// Triangle meshes of the unit primitives, built on the CPU once and uploaded by the renderer.
// Triangles wind so that the geometric normal (b - a) x (c - a) points out of the shape.

#include <cstdint>
#include <vector>

#include "desktop/RenderScene.h"

namespace hs {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

PrimitiveMesh buildPrimitiveMesh(PrimitiveKind kind);

}  // namespace hs
