#include "desktop/PrimitiveMesh.h"

#include <cmath>

namespace hs {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 16;  // around the Y axis: smooth normals hide the facets at game distances
constexpr int kRings = 8;      // pole to pole on the sphere

// Adds a triangle wound outwards whatever order the caller listed it in, which keeps every
// generator below free of winding bookkeeping.
void addTriangle(PrimitiveMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vec3 pa = mesh.vertices[a].position;
  const Vec3 face = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
  const Vec3 outward = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
  if (glm::dot(face, face) < 1e-12f) return;  // degenerate at a pole
  if (glm::dot(face, outward) >= 0.0f) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  } else {
    mesh.indices.insert(mesh.indices.end(), {a, c, b});
  }
}

void addQuad(PrimitiveMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
             std::uint32_t d) {
  addTriangle(mesh, a, b, c);
  addTriangle(mesh, a, c, d);
}

std::uint32_t addVertex(PrimitiveMesh& mesh, Vec3 position, Vec3 normal) {
  mesh.vertices.push_back({position, normal});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

PrimitiveMesh box() {
  PrimitiveMesh mesh;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 n = axes[axis] * side;
      const Vec3 u = axes[(axis + 1) % 3] * 0.5f;
      const Vec3 v = axes[(axis + 2) % 3] * 0.5f;
      const Vec3 centre = n * 0.5f;
      const std::uint32_t a = addVertex(mesh, centre - u - v, n);
      const std::uint32_t b = addVertex(mesh, centre + u - v, n);
      const std::uint32_t c = addVertex(mesh, centre + u + v, n);
      const std::uint32_t d = addVertex(mesh, centre - u + v, n);
      addQuad(mesh, a, b, c, d);
    }
  }
  return mesh;
}

// A latitude-longitude sphere of radius 0.5 whose upper half is lifted by `stretch` and lower
// half lowered by it: a sphere for 0, a capsule's round ends and body for 0.5.
PrimitiveMesh roundedShape(float stretch) {
  PrimitiveMesh mesh;
  const int half = kRings / 2;
  std::vector<std::uint32_t> ringStart;
  // The equator appears twice, once per half, so the capsule's straight body gets its own quads.
  for (int ring = 0; ring <= kRings + 1; ++ring) {
    const int latIndex = ring <= half ? ring : ring - 1;
    const float lat = kPi * 0.5f - kPi * static_cast<float>(latIndex) / kRings;
    const float offset = ring <= half ? stretch : -stretch;
    ringStart.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
    for (int seg = 0; seg <= kSegments; ++seg) {
      const float lon = 2.0f * kPi * static_cast<float>(seg) / kSegments;
      const Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
      addVertex(mesh, n * 0.5f + Vec3(0.0f, offset, 0.0f), n);
    }
  }
  for (int ring = 0; ring <= kRings; ++ring) {
    if (ring == half && stretch == 0.0f) continue;  // the two equators coincide
    for (int seg = 0; seg < kSegments; ++seg) {
      const std::uint32_t a = ringStart[ring] + seg;
      const std::uint32_t b = ringStart[ring + 1] + seg;
      addQuad(mesh, a, a + 1, b + 1, b);
    }
  }
  return mesh;
}

PrimitiveMesh cylinder() {
  PrimitiveMesh mesh;
  const std::uint32_t bottom = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int seg = 0; seg <= kSegments; ++seg) {
    const float lon = 2.0f * kPi * static_cast<float>(seg) / kSegments;
    const Vec3 n{std::sin(lon), 0.0f, std::cos(lon)};
    addVertex(mesh, n * 0.5f + Vec3(0.0f, -1.0f, 0.0f), n);
    addVertex(mesh, n * 0.5f + Vec3(0.0f, 1.0f, 0.0f), n);
  }
  for (int seg = 0; seg < kSegments; ++seg) {
    const std::uint32_t a = bottom + 2 * seg;
    addQuad(mesh, a, a + 2, a + 3, a + 1);
  }
  for (float y : {-1.0f, 1.0f}) {
    const Vec3 n{0.0f, y, 0.0f};
    const std::uint32_t centre = addVertex(mesh, {0.0f, y, 0.0f}, n);
    for (int seg = 0; seg <= kSegments; ++seg) {
      const float lon = 2.0f * kPi * static_cast<float>(seg) / kSegments;
      addVertex(mesh, {0.5f * std::sin(lon), y, 0.5f * std::cos(lon)}, n);
    }
    for (int seg = 0; seg < kSegments; ++seg) {
      addTriangle(mesh, centre, centre + 1 + seg, centre + 2 + seg);
    }
  }
  return mesh;
}

PrimitiveMesh plane() {
  PrimitiveMesh mesh;
  const Vec3 up{0.0f, 1.0f, 0.0f};
  const std::uint32_t a = addVertex(mesh, {-5.0f, 0.0f, -5.0f}, up);
  const std::uint32_t b = addVertex(mesh, {5.0f, 0.0f, -5.0f}, up);
  const std::uint32_t c = addVertex(mesh, {5.0f, 0.0f, 5.0f}, up);
  const std::uint32_t d = addVertex(mesh, {-5.0f, 0.0f, 5.0f}, up);
  addQuad(mesh, a, b, c, d);
  return mesh;
}

}  // namespace

PrimitiveMesh buildPrimitiveMesh(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Box: return box();
    case PrimitiveKind::Sphere: return roundedShape(0.0f);
    case PrimitiveKind::Capsule: return roundedShape(0.5f);
    case PrimitiveKind::Cylinder: return cylinder();
    case PrimitiveKind::Plane: return plane();
  }
  return box();
}

}  // namespace hs
