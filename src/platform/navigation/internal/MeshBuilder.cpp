/*
 * Turns loose triangles into the bytes of one Detour tile. Settings and geometry are checked
 * first, because the later steps divide by the cell sizes and index the arrays without looking
 * again. Then Recast's stages run in a fixed order, each reading the one before: heightfield,
 * compact heightfield, regions, contours, polygons, detail mesh. Owning pointers hold the stage
 * results, so an early return frees whatever exists by then. The output is filled only at the very
 * end, after Detour has packed the meshes.
 */
#include "platform/navigation/internal/MeshBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace hs::nav {

namespace {

// Recast reports failures through its context; keep the first error for the log line.
class Context : public rcContext {
public:
  Context() : rcContext(true) {}
  std::string firstError;

protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty() && msg && len > 0)
      firstError.assign(msg, static_cast<std::size_t>(len));
  }
};

// Recast objects must go back through Recast's own free functions; one overload per type lets a
// single deleter serve them all.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using Owned = std::unique_ptr<T, RecastFree>;

// Detour's stock filter passes a polygon only if it shares a flag bit with the include mask, so a
// polygon left at 0 could never be walked on.
constexpr unsigned short kWalkableFlag = 1;
// A single tile keeps every query simple; past this many cells a side the heightfield and the
// build time grow beyond what a phone-sized scene needs.
constexpr int kMaxGridSide = 8192;
// 16,777,216; even three indices for each of that many triangles is about 50 million, so the
// counts fit an int in buildTile.
constexpr unsigned int kMaxVertices = 1u << 24;

bool finite(float f) { return std::isfinite(f); }

bool validSettings(const NavBuildSettings& s, std::string& error) {
  const float all[] = {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlopeDegrees, s.cellSize,
                       s.cellHeight, s.maxEdgeLength, s.maxEdgeError, s.minRegionSize,
                       s.mergeRegionSize};
  // The finite test is needed beside the sign test, since NaN < 0 is false. Zero passes here, so a
  // zero radius or climb is allowed.
  for (float f : all)
    if (!finite(f) || f < 0.0f) {
      error = "a build setting is negative or not a number";
      return false;
    }
  // Both cell sizes are divisors later, hence a floor of 0.01 instead of just above zero.
  if (s.cellSize < 0.01f || s.cellHeight < 0.01f || s.agentHeight <= 0.0f) {
    error = "cell size, cell height and agent height must be positive";
    return false;
  }
  if (s.maxSlopeDegrees > 90.0f) {
    error = "the maximum slope is above 90 degrees";
    return false;
  }
  return true;
}

bool validGeometry(const NavGeometry& g, std::string& error) {
  if (g.vertices.empty() || g.indices.empty()) {
    error = "the geometry has no triangles";
    return false;
  }
  if (g.vertices.size() > kMaxVertices || g.indices.size() / 3 > kMaxVertices) {
    error = "the geometry is too large";
    return false;
  }
  if (g.indices.size() % 3 != 0) {
    error = "the index count is not a multiple of three";
    return false;
  }
  for (const Vec3& v : g.vertices)
    if (!finite(v.x) || !finite(v.y) || !finite(v.z)) {
      error = "a vertex is not a finite point";
      return false;
    }
  // Together with the vertex limit this keeps each index below 2^24, which buildTile needs when it
  // reads the unsigned indices as int.
  for (std::uint32_t i : g.indices)
    if (i >= g.vertices.size()) {
      error = "an index points past the last vertex";
      return false;
    }
  for (const NavBox& b : g.solids)
    for (float f : {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z})
      if (!finite(f)) {
        error = "a solid box is not finite";
        return false;
      }
  return true;
}

}  // namespace

bool buildTile(const NavGeometry& geometry, const NavBuildSettings& s,
               std::vector<unsigned char>& tile, std::string& error) {
  tile.clear();
  if (!validSettings(s, error) || !validGeometry(geometry, error)) return false;

  const float* verts = &geometry.vertices.front().x;
  // Recast reads the vertices as a flat float array, which holds only while Vec3 has no padding.
  static_assert(sizeof(Vec3) == 3 * sizeof(float));
  const int nverts = static_cast<int>(geometry.vertices.size());
  const int ntris = static_cast<int>(geometry.indices.size() / 3);
  const int* tris = reinterpret_cast<const int*>(geometry.indices.data());

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlopeDegrees;
  // Cells are counted against the agent: height and radius round up, climb rounds down. With 0.3
  // cells both ways, a height of 2.0 gives 7, a climb of 0.5 gives 1 and a radius of 0.5 gives 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  // World units to cells, truncated. Below one cell this becomes 0, which Recast takes as no limit
  // on edge length.
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxEdgeError;
  // The setting is the side of a square in cells while Recast wants an area: 8 becomes 64 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  // Detour refuses polygons with more corners than this.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  const float spanX = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs;
  const float spanZ = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs;
  // Compared as floats before rcCalcGridSize converts to int, as a huge span might not fit one.
  // The negated form also turns away NaN. At a cell size of 0.05, 400 units make 8000 cells and
  // pass, 500 make 10000 and fail.
  if (!(spanX < kMaxGridSide && spanZ < kMaxGridSide)) {
    error = "the geometry is too wide for its cell size";
    return false;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The grid size is rounded, so a span under half a cell comes out as 0.
  if (cfg.width < 1 || cfg.height < 1) {
    error = "the geometry has no horizontal extent";
    return false;
  }

  Context ctx;
  // For the stages that can fail inside Recast: adds its first error in brackets and returns
  // false, so callers can return the call itself.
  auto fail = [&](const char* what) {
    error = what;
    if (!ctx.firstError.empty()) error += " (" + ctx.firstError + ")";
    return false;
  };

  Owned<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch))
    return fail("out of memory for the heightfield");
  {
    // Zero is Recast's unwalkable area. Marking raises only the triangles within the slope limit;
    // steep ones are still rasterised, because they have to block.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid,
                              cfg.walkableClimb))
      return fail("rasterising the triangles failed");
  }
  // The order matters. This filter makes low obstacles such as kerbs walkable, and the next two
  // then take away spans at ledges or without headroom, including ones it has just added.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("building the compact heightfield failed");
  // The compact form holds all that the later stages read, so the big heightfield can go before
  // they allocate.
  solid.reset();
  // Pulls the walkable area back from walls and edges by the agent's radius, so that a path for
  // the agent's centre can run right along a polygon's border.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
    return fail("eroding the walkable area failed");
  for (const NavBox& b : geometry.solids) {
    // Up to just under the roof, which is left walkable like any other flat top.
    const float lo[3] = {b.min.x, b.min.y - cfg.ch, b.min.z};
    // With a cell height of 0.2, a box from 0 to 3 is cut from -0.2 to 2.6. A box no taller than
    // one cell height leaves nothing between the two and is skipped.
    const float hi[3] = {b.max.x, b.max.y - 2.0f * cfg.ch, b.max.z};
    if (hi[1] > lo[1]) rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, *chf);
  }
  // The region builder floods outwards along these distances, so they must exist first. Its border
  // size of 0 fits a tile without neighbours.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field failed");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("building regions failed");

  Owned<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("tracing contours failed");
  // An empty result is a success to Recast, so it needs its own test and has no Recast error to
  // add.
  if (cset->nconts == 0) {
    error = "the geometry has no walkable ground";
    return false;
  }
  Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return fail("building polygons failed");
  Owned<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh))
    return fail("building the detail mesh failed");

  if (pmesh->npolys == 0) {
    error = "the geometry has no walkable ground";
    return false;
  }
  // Polygon corners are 16-bit indices and 0xffff marks an unused one, so it can't also name a
  // vertex.
  if (pmesh->nverts >= 0xffff) {
    error = "the surface has too many vertices for one tile";
    return false;
  }
  // Recast leaves the flags at 0 for the caller to fill.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = kWalkableFlag;

  dtNavMeshCreateParams params;
  // What isn't set below stays zero: no off-mesh connections, and tile position 0, 0.
  std::memset(&params, 0, sizeof params);
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // World units here, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets Detour find the polygons in a box without testing each one.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size) || !data || size <= 0) {
    dtFree(data);
    error = "packing the navigation mesh failed";
    return false;
  }
  // Detour's buffer must be released with dtFree, so the bytes are copied out and the caller owns
  // a plain vector.
  tile.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace hs::nav
