/*
 * Turns floors and boxes into indexed triangles, each quad appending four vertices of its own, so
 * the corner order a caller passes decides which way the face points.
 */
#include "platform/navigation/NavBuildSettings.h"

namespace hs {

namespace {

// Recast calls a triangle floor when its normal, by the right-hand rule, points up.
void addQuad(NavGeometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // Read before the insert, since indices count from the vertices already there: with 8 in place,
  // the quad adds 8, 9, 10 and 8, 10, 11.
  const auto base = static_cast<std::uint32_t>(g.vertices.size());
  g.vertices.insert(g.vertices.end(), {a, b, c, d});
  g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void NavGeometry::addFloor(float minX, float minZ, float maxX, float maxZ, float y) {
  // Going along z before x is what turns the normal up, provided each min is below its max.
  addQuad(*this, {minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ});
}

void NavGeometry::addBox(Vec3 lo, Vec3 hi) {
  solids.push_back({lo, hi});
  addFloor(lo.x, lo.z, hi.x, hi.z, hi.y);  // roof
  addQuad(*this, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});
  addQuad(*this, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});
  addQuad(*this, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
  addQuad(*this, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});
  addQuad(*this, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
}

}  // namespace hs
