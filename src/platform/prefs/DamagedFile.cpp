#include "platform/prefs/DamagedFile.h"

#include <system_error>

namespace hs {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

fs::path withSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.native() + suffix); }

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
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

}  // namespace hs
