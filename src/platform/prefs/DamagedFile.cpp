#include "platform/prefs/DamagedFile.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace hs {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

// The write-ahead log's header: magic, format version, page size, checkpoint number, two salts
// and a checksum of the first 24 bytes (https://sqlite.org/fileformat2.html#walformat).
constexpr std::size_t kWalHeader = 32;
constexpr uint32_t kWalMagic = 0x377f0682;  // the low bit says in which byte order sums are taken
constexpr uint32_t kWalVersion = 3007000;

fs::path withSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.native() + suffix); }

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

uint32_t bigEndian(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

}  // namespace

fs::path freeDamagedPath(const fs::path& file) {
  const fs::path base = withSuffix(file, ".damaged");
  // Bounded so that a folder we cannot even list does not spin forever.
  for (unsigned n = 0; n < 1000; ++n) {
    const fs::path candidate = n == 0 ? base : withSuffix(base, "." + std::to_string(n));
    bool taken = false;
    for (const char* companion : kCompanions) taken = taken || present(withSuffix(candidate, companion));
    if (!taken) return candidate;
  }
  return {};
}

std::string moveDatabase(const fs::path& file, const fs::path& dest) {
  if (dest.empty()) return "no free name to move it to";
  // The main file goes first: a log left behind without it could be replayed into the fresh
  // store, so a companion that cannot be moved counts as a failure too.
  for (const char* companion : kCompanions) {
    const fs::path from = withSuffix(file, companion);
    if (*companion && !present(from)) continue;
    std::error_code ec;
    fs::rename(from, withSuffix(dest, companion), ec);
    if (ec) return "cannot move " + from.string() + ": " + ec.message();
  }
  return {};
}

std::string moveAside(const fs::path& from, const fs::path& dest) {
  if (dest.empty()) return "no free name to move it to";
  std::error_code ec;
  fs::rename(from, dest, ec);
  return ec ? ec.message() : std::string();
}

std::string unreplayableLog(const fs::path& file) {
  const fs::path log = withSuffix(file, "-wal");
  std::error_code ec;
  if (!fs::is_regular_file(log, ec) || fs::file_size(log, ec) == 0 || ec) return {};
  std::ifstream in(log, std::ios::binary);
  std::array<unsigned char, kWalHeader> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return "shorter than its header";
  const uint32_t magic = bigEndian(&h[0]);
  if ((magic & ~1u) != kWalMagic) return "not a write-ahead log";
  if (bigEndian(&h[4]) != kWalVersion) return "unknown log version";
  const bool bigEndianSums = magic & 1u;
  uint32_t s0 = 0, s1 = 0;
  for (std::size_t i = 0; i < 24; i += 8) {
    auto word = [&](std::size_t at) {
      const unsigned char* p = &h[at];
      return bigEndianSums ? bigEndian(p) : uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    };
    s0 += word(i) + s1;
    s1 += word(i + 4) + s0;
  }
  if (s0 != bigEndian(&h[24]) || s1 != bigEndian(&h[28])) return "header checksum does not match";
  return {};
}

std::string keepLogAside(const fs::path& file, const fs::path& dest) {
  if (dest.empty()) return "no free name to keep it under";
  std::error_code ec;
  if (present(file)) {
    fs::copy_file(file, dest, ec);
    if (ec) return "cannot copy " + file.string() + ": " + ec.message();
  }
  for (const char* companion : {"-wal", "-shm"}) {
    const fs::path from = withSuffix(file, companion);
    if (!present(from)) continue;
    fs::rename(from, withSuffix(dest, companion), ec);
    if (ec) return "cannot move " + from.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace hs
