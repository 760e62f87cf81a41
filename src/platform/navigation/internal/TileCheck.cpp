/*
 * Decides whether a block of bytes holds together as one Detour tile. The header is checked first,
 * then its counts are used to walk the sections and see that they fit in the block, and last the
 * indices inside polygons, detail meshes and tree nodes are compared with those counts. That order
 * is required: the index checks read through the pointers from the walk and do no bounds checks on
 * the block themselves.
 */
#include "platform/navigation/internal/TileCheck.h"

#include <cstdint>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

namespace hs::nav {

namespace {

// Walks the tile's sections in the order Detour lays them out, refusing to step past the end.
class Sections {
public:
  Sections(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  // Returns the start of a section of count elements of elementSize bytes, or null.
  const unsigned char* take(std::int64_t count, std::size_t elementSize) {
    // Failure sticks: after one refusal every later call returns null too, so a caller can take
    // many sections in a row and ask failed() once.
    if (count < 0 || failed_) return fail();
    // The negative case is gone by now, and 64 bits hold any 32-bit count times these small
    // element sizes.
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * elementSize;
    // Detour pads each section to four bytes: 10 becomes 12.
    const std::uint64_t aligned = (bytes + 3u) & ~std::uint64_t{3};
    // offset_ never passes size_, so this subtraction can't wrap, whereas adding to the offset
    // first might.
    if (aligned > size_ - offset_) return fail();
    const unsigned char* start = data_ + offset_;
    offset_ += static_cast<std::size_t>(aligned);
    return start;
  }
  bool failed() const { return failed_; }

private:
  const unsigned char* fail() {
    failed_ = true;
    return nullptr;
  }
  const unsigned char* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

// Copies the element out, because the bytes may not be aligned for T.
template <class T> T load(const unsigned char* base, std::size_t index) {
  T value;
  std::memcpy(&value, base + index * sizeof(T), sizeof(T));
  return value;
}

bool polysSound(const dtMeshHeader& h, const unsigned char* polys) {
  for (int i = 0; i < h.polyCount; ++i) {
    const auto p = load<dtPoly>(polys, static_cast<std::size_t>(i));
    // Off-mesh connections are never built here, so every polygon is ground.
    if (p.getType() != DT_POLYTYPE_GROUND) return false;
    if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return false;
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return false;
      const unsigned short nei = p.neis[j];
      if (nei & DT_EXT_LINK) continue;  // a tile border; a single tile links nothing there
      // Neighbours are stored plus one, with 0 for none. Of 10 polygons the last is written as 10,
      // so equality is allowed.
      if (nei > h.polyCount) return false;
    }
  }
  return true;
}

// Reads polygon i for detail mesh i, so it relies on the caller having matched the two counts.
bool detailSound(const dtMeshHeader& h, const unsigned char* polys, const unsigned char* meshes,
                 const unsigned char* tris) {
  for (int i = 0; i < h.detailMeshCount; ++i) {
    const auto d = load<dtPolyDetail>(meshes, static_cast<std::size_t>(i));
    const auto p = load<dtPoly>(polys, static_cast<std::size_t>(i));
    // Summed in 64 bits: a base of 4294967295 plus 1 would wrap to 0 in 32 and pass.
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount))
      return false;
    if (std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount))
      return false;
    // Corners number the polygon's own vertices first, then the extra detail ones: 5 and 2 allow 0
    // to 6.
    const int limit = p.vertCount + d.vertCount;
    for (unsigned t = 0; t < d.triCount; ++t) {
      // Four bytes a triangle: three corners, then edge flags, which are no index.
      const unsigned char* tri = tris + (std::size_t{d.triBase} + t) * 4;
      for (int k = 0; k < 3; ++k)
        if (tri[k] >= limit) return false;
    }
  }
  return true;
}

bool bvTreeSound(const dtMeshHeader& h, const unsigned char* nodes) {
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const auto n = load<dtBVNode>(nodes, static_cast<std::size_t>(i));
    // Leaves hold a polygon index; a negative value is an inner node's skip distance.
    if (n.i >= h.polyCount) return false;
  }
  return true;
}

}  // namespace

bool tileIsSound(const unsigned char* data, std::size_t size) {
  if (!data) return false;
  Sections s(data, size);
  const unsigned char* headerBytes = s.take(1, sizeof(dtMeshHeader));
  if (!headerBytes) return false;
  const auto h = load<dtMeshHeader>(headerBytes, 0);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  if (h.polyCount < 1 || h.vertCount < 3 || h.maxLinkCount < 1) return false;
  // Every polygon owns exactly one detail sub-mesh, and nothing here makes off-mesh links.
  if (h.detailMeshCount != h.polyCount || h.offMeshConCount != 0) return false;
  if (h.offMeshBase != h.polyCount) return false;

  // Sections that aren't inspected are still taken, since each one moves the offset for the next.
  // Widening before the multiplication keeps large counts from overflowing.
  s.take(std::int64_t{h.vertCount} * 3, sizeof(float));
  const unsigned char* polys = s.take(h.polyCount, sizeof(dtPoly));
  s.take(h.maxLinkCount, sizeof(dtLink));
  const unsigned char* meshes = s.take(h.detailMeshCount, sizeof(dtPolyDetail));
  s.take(std::int64_t{h.detailVertCount} * 3, sizeof(float));
  const unsigned char* tris = s.take(std::int64_t{h.detailTriCount} * 4, 1);
  const unsigned char* nodes = s.take(h.bvNodeCount, sizeof(dtBVNode));
  s.take(h.offMeshConCount, sizeof(dtOffMeshConnection));
  if (s.failed()) return false;

  return polysSound(h, polys) && detailSound(h, polys, meshes, tris) && bvTreeSound(h, nodes);
}

}  // namespace hs::nav
