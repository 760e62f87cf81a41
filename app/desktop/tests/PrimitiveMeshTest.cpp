/*
 * Checks the mesh that buildPrimitiveMesh() returns for each listed kind: its extent, the length
 * of its normals and the winding of its triangles. Both tests run over the same table of kinds, so
 * a kind added there gets all these checks.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "desktop/PrimitiveMesh.h"

namespace hs {
namespace {

struct MeshCase {
  PrimitiveKind kind;
  Vec3 min;
  Vec3 max;
};

void PrintTo(const MeshCase& c, std::ostream* out) {
  // Looked up by enum value, so the names must follow the order of PrimitiveKind.
  static const char* const kNames[] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane"};
  *out << kNames[static_cast<int>(c.kind)];
}

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshCase> {};

// The sizes the scene files assume for each primitive.
TEST_P(PrimitiveMeshTest, HasTheUnitSize) {
  const MeshCase& c = GetParam();
  const PrimitiveMesh mesh = buildPrimitiveMesh(c.kind);
  // The bounds start inside out, so the first vertex replaces both; a mesh without vertices would
  // keep them and fail below.
  Vec3 lo(1e9f);
  Vec3 hi(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
  }
}

// Back faces are culled, so a triangle wound the wrong way is a hole in the shape.
TEST_P(PrimitiveMeshTest, EveryTriangleFacesOutwards) {
  const PrimitiveMesh mesh = buildPrimitiveMesh(GetParam().kind);
  // Without this an empty mesh would pass, as the loop would check nothing.
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
    const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
    const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
    // The cross product points outwards when the corners run counter-clockwise as seen from
    // outside. The summed vertex normals stand for the outward direction, and the strict
    // comparison also rejects a triangle with no area, whose product is zero.
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
  }
}

// Capsule and cylinder are two units high and one wide, while the plane is a flat 10 by 10 at y 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrimitiveMeshTest,
    ::testing::Values(MeshCase{PrimitiveKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{PrimitiveKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{PrimitiveKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      MeshCase{PrimitiveKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      MeshCase{PrimitiveKind::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}}));

}  // namespace
}  // namespace hs
