/*
 * Stores a built navigation mesh as a 40-byte header followed by the payload bytes, and hands the
 * payload back only when header, file length and checksum all agree. A caller derives a key from
 * the geometry and settings, turns it into a file name with pathFor, and gives the same key to
 * read or write, which also compare or record it in the header. One FNV-1a hasher produces both
 * the key and the payload checksum. No state is kept between calls.
 */
#include "platform/navigation/NavCacheFile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include <DetourNavMesh.h>

namespace hs {

namespace {

constexpr std::array<char, 8> kMagic{'H', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
// Bumped whenever the payload layout or the way it is built changes.
constexpr std::uint32_t kFormat = 1;
// Detour's own tile format number; a library upgrade invalidates old files.
constexpr std::uint32_t kDetourTileVersion = static_cast<std::uint32_t>(DT_NAVMESH_VERSION);

// Written and read as raw memory, so this layout is the file format, in the machine's own byte
// order. The fields leave no padding: 8 + 4 + 4 + 3 * 8 = 40 bytes.
struct Header {
  char magic[8];
  std::uint32_t format;
  std::uint32_t detourVersion;
  std::uint64_t key;
  std::uint64_t payloadSize;
  std::uint64_t payloadChecksum;
};
static_assert(sizeof(Header) == 40);

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

class Hasher {
public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      // FNV-1a order: xor first, then multiply, wrapping modulo 2^64. Empty input leaves the
      // offset basis as the result.
      value_ ^= p[i];
      value_ *= kFnvPrime;
    }
  }
  // Hashes the object's memory, so T must have no padding. Floats count by bit pattern: 0.0f and
  // -0.0f give different keys.
  template <class T> void value(const T& v) { bytes(&v, sizeof(T)); }
  std::uint64_t result() const { return value_; }

private:
  std::uint64_t value_ = kFnvOffset;
};

}  // namespace

std::uint64_t NavCacheFile::checksum(std::span<const unsigned char> bytes) {
  Hasher h;
  h.bytes(bytes.data(), bytes.size());
  return h.result();
}

std::uint64_t NavCacheFile::key(const NavGeometry& geometry, const NavBuildSettings& s) {
  Hasher h;
  h.bytes(kMagic.data(), kMagic.size());
  h.value(kFormat);
  h.value(kDetourTileVersion);
  // A setting that affects the build has to be hashed here too, or a mesh built with its old value
  // would still match.
  for (float f : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlopeDegrees, s.cellSize,
                  s.cellHeight, s.maxEdgeLength, s.maxEdgeError, s.minRegionSize,
                  s.mergeRegionSize})
    h.value(f);
  // Each list is preceded by its length, so that values moving from the end of one list to the
  // start of the next cannot produce the same byte stream.
  h.value(static_cast<std::uint64_t>(geometry.vertices.size()));
  for (const Vec3& v : geometry.vertices) {
    h.value(v.x);
    h.value(v.y);
    h.value(v.z);
  }
  h.value(static_cast<std::uint64_t>(geometry.indices.size()));
  if (!geometry.indices.empty())
    h.bytes(geometry.indices.data(), geometry.indices.size() * sizeof(std::uint32_t));
  h.value(static_cast<std::uint64_t>(geometry.solids.size()));
  for (const NavBox& b : geometry.solids)
    for (float f : {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z}) h.value(f);
  return h.result();
}

std::filesystem::path NavCacheFile::pathFor(const std::filesystem::path& folder,
                                            std::uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return folder / name;
}

NavCacheFile::Read NavCacheFile::read(const std::filesystem::path& path, std::uint64_t key,
                                      std::vector<unsigned char>& payload) {
  payload.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) || ec) return Read::Missing;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The lower bound is tested first because the subtraction is unsigned and would wrap for a
  // 39-byte file. The upper bound limits the allocation made below.
  if (ec || size < sizeof(Header) || size - sizeof(Header) > kMaxPayload) return Read::Damaged;

  std::ifstream in(path, std::ios::binary);
  if (!in) return Read::Damaged;
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return Read::Damaged;
  // The recorded size must equal what follows the header exactly, so a file cut short or with
  // extra bytes at its end is refused before the buffer is sized from it.
  if (std::memcmp(header.magic, kMagic.data(), kMagic.size()) != 0 || header.format != kFormat ||
      header.detourVersion != kDetourTileVersion || header.key != key ||
      header.payloadSize != size - sizeof(Header))
    return Read::Damaged;

  payload.resize(static_cast<std::size_t>(header.payloadSize));
  if (!payload.empty() &&
      !in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size()))) {
    payload.clear();
    return Read::Damaged;
  }
  if (checksum(payload) != header.payloadChecksum) {
    payload.clear();
    return Read::Damaged;
  }
  return Read::Ok;
}

bool NavCacheFile::write(const std::filesystem::path& path, std::uint64_t key,
                         std::span<const unsigned char> payload) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return false;

  Header header{};
  std::memcpy(header.magic, kMagic.data(), kMagic.size());
  header.format = kFormat;
  header.detourVersion = kDetourTileVersion;
  header.key = key;
  header.payloadSize = payload.size();
  header.payloadChecksum = checksum(payload);

  // A name of this process's own, so two games writing the same mesh at once never write
  // into one temporary file; whichever renames last wins, and both wrote the same bytes.
  std::filesystem::path temp = path;
  // The suffix is appended to the full path, which keeps the temporary file in the target's folder
  // and the rename within one file system.
  temp += "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(payload.data()),
              static_cast<std::streamsize>(payload.size()));
    // Buffered data may fail only when it reaches the disk, so the stream is flushed before its
    // state is tested. Leaving this block closes the file ahead of the rename.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace hs
