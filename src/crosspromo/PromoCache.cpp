#include "crosspromo/PromoCache.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/log/Log.h"

namespace hs {

namespace fs = std::filesystem;

bool PromoCache::configFileExists() const {
  std::error_code ec;
  return fs::is_regular_file(settingsFilePath(), ec);
}

fs::path PromoCache::imagePath(int32_t index) const {
  return dir_ / (std::string(names_.iconPrefix) + std::to_string(index) + ".png");
}

bool PromoCache::iconExists(int32_t index) const {
  std::error_code ec;
  return fs::is_regular_file(imagePath(index), ec);
}

std::optional<std::string> PromoCache::readDescriptor() const {
  std::ifstream in(settingsFilePath(), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool PromoCache::writeDescriptor(std::string_view text) const { return writeAtomically(settingsFilePath(), text); }

bool PromoCache::writeIcon(int32_t index, std::span<const std::uint8_t> bytes) const {
  return writeAtomically(imagePath(index), {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void PromoCache::deleteIcon(int32_t index) const {
  std::error_code ec;
  fs::remove(imagePath(index), ec);
}

void PromoCache::moveDescriptorAside() const {
  const fs::path from = settingsFilePath();
  const fs::path to = from.string() + ".unreadable";
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    log_.error(prefix_ + "Couldn't move the unreadable list aside: " + ec.message());
    fs::remove(from, ec);
  }
}

bool PromoCache::seedFrom(const fs::path& bundle) const {
  std::ifstream in(bundle / names_.descriptor, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  // Icons first: a descriptor on disk means the cache is in use.
  for (int32_t i = 0;; ++i) {
    const fs::path icon = bundle / (std::string(names_.iconPrefix) + std::to_string(i) + ".png");
    std::ifstream file(icon, std::ios::binary);
    if (!file) break;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string data = bytes.str();
    if (!writeAtomically(imagePath(i), data)) return false;
  }
  return writeDescriptor(text.str());
}

bool PromoCache::writeAtomically(const fs::path& path, std::string_view bytes) const {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path temp = path.string() + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (ok) ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  if (f != nullptr && std::fclose(f) != 0) ok = false;
  if (ok) {
    fs::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp, ec);
    log_.error(prefix_ + "Couldn't write " + path.filename().string() + "; the earlier file stays");
  }
  return ok;
}

}  // namespace hs
