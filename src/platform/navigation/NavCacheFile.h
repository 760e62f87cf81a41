#pragma once
// The file a built navigation mesh is kept in. It starts with a fixed header (format tag, the
// key of the input it was built from, payload size and checksum) so that a file from other
// geometry, an older build or a damaged disk is recognised before a byte of it is trusted.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/navigation/NavBuildSettings.h"

namespace hs {

class NavCacheFile {
public:
  enum class Read { Missing, Ok, Damaged };

  // Largest payload ever read back; a bigger size in a header means the header is damaged.
  static constexpr std::uint64_t kMaxPayload = 256ull << 20;

  // A 64-bit key over the geometry, the settings and the formats involved.
  static std::uint64_t key(const NavGeometry& geometry, const NavBuildSettings& settings);
  // The file for a key inside the cache folder; the name comes from the key alone.
  static std::filesystem::path pathFor(const std::filesystem::path& folder, std::uint64_t key);

  static Read read(const std::filesystem::path& path, std::uint64_t key,
                   std::vector<unsigned char>& payload);
  // Writes beside the target and renames, so a crash never leaves half a file under the name.
  static bool write(const std::filesystem::path& path, std::uint64_t key,
                    std::span<const unsigned char> payload);

  static std::uint64_t checksum(std::span<const unsigned char> bytes);
};

}  // namespace hs
