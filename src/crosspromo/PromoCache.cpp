/*
 * Keeps one channel's list and icons on disk, looking at the disk again on each call. Reads pass
 * through read(), which turns the outcome of readCacheFile into bytes or an empty result. Writes,
 * those of seedFrom included, pass through writeAtomically, which fills a ".part" file and renames
 * it over the target. Both ways use clearPlace to get a folder, pipe or the like out of the way,
 * so even a const read can rename something in the data folder.
 */
#include "crosspromo/PromoCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "crosspromo/CacheFile.h"
#include "platform/log/Log.h"

namespace hs {

namespace fs = std::filesystem;

// A folder or pipe under the list's name, or a failed lookup, counts as no list, so a handler can
// go on to seed the cache.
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

std::optional<std::string> PromoCache::readDescriptor() const { return read(settingsFilePath(), nullptr); }

std::optional<std::string> PromoCache::readIcon(int32_t index, std::string* why) const {
  return read(imagePath(index), why);
}

// A null `why` means nobody else will report a failure, so it is logged here; otherwise the reason
// goes to the caller.
std::optional<std::string> PromoCache::read(const fs::path& path, std::string* why) const {
  CacheRead r = readCacheFile(path, kMaxFileBytes);
  const std::string name = path.filename().string();
  switch (r.outcome) {
    case CacheRead::Outcome::Read: return std::move(r.bytes);
    case CacheRead::Outcome::Missing:
      if (why) *why = "no file " + name;
      break;
    case CacheRead::Outcome::NotAFile:
      // The kind was noted when the file was opened, so the reason below still holds after the
      // move.
      clearPlace(path);
      if (why) *why = name + " is a " + r.kind;
      break;
    case CacheRead::Outcome::TooLarge:
      r.why = name + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
      break;
    case CacheRead::Outcome::Failed:
      r.why = name + ": " + r.why;
      break;
  }
  if (r.outcome == CacheRead::Outcome::TooLarge || r.outcome == CacheRead::Outcome::Failed) {
    // The caller of an icon says it in its own line; the list's reader has nothing else to say.
    if (why) *why = r.why;
    else log_.error(prefix_ + "Couldn't read " + r.why);
  }
  return std::nullopt;
}

bool PromoCache::clearPlace(const fs::path& path) const {
  const std::string kind = notAFileKind(path);
  if (kind.empty()) return true;
  const std::string name = path.filename().string();
  std::error_code ec;
  // For "a.json" the names tried are "a.json.unusable", then "a.json.unusable.1" up to ".99"; with
  // all of them taken, the thing stays and the result is false.
  for (int n = 0; n < 100; ++n) {
    const fs::path dest = path.string() + ".unusable" + (n == 0 ? std::string() : "." + std::to_string(n));
    // symlink_status doesn't follow links, so a link that leads nowhere still counts as a taken
    // name and isn't overwritten.
    if (fs::symlink_status(dest, ec).type() != fs::file_type::not_found) continue;
    fs::rename(path, dest, ec);
    if (ec) break;
    log_.error(prefix_ + name + " was a " + kind + ", not a file: moved it to " + dest.filename().string());
    return true;
  }
  log_.error(prefix_ + name + " is a " + kind + ", not a file, and could not be moved aside" +
             (ec ? " (" + ec.message() + ")" : std::string()));
  return false;
}

bool PromoCache::writeDescriptor(std::string_view text) const { return writeAtomically(settingsFilePath(), text); }

bool PromoCache::writeIcon(int32_t index, std::span<const std::uint8_t> bytes) const {
  return writeAtomically(imagePath(index), {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void PromoCache::deleteIcon(int32_t index) const {
  std::error_code ec;
  fs::remove(imagePath(index), ec);
}

// The rename replaces an earlier ".unreadable" file, so just the latest one is kept.
void PromoCache::moveDescriptorAside() const {
  const fs::path from = settingsFilePath();
  const fs::path to = from.string() + ".unreadable";
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    log_.error(prefix_ + "Couldn't move the unreadable list aside: " + ec.message());
    // The list has to leave its name either way, or configFileExists would stay true and block the
    // seeding that follows in the handler's start.
    fs::remove(from, ec);
  }
  // Which apps the icons showed is lost with the list: were they kept, the next list's apps
  // would show them.
  const std::string prefix(names_.iconPrefix);
  auto isIcon = [&](const std::string& name) {
    constexpr std::string_view ending = ".png";
    // At least one digit must stand between prefix and ending: with "NativeAds_", the 16
    // characters of "NativeAds_12.png" pass 10 + 4, while "NativeAds_.png" has exactly 14 and is
    // refused.
    if (name.size() <= prefix.size() + ending.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
      return false;
    for (std::size_t i = prefix.size(); i < name.size() - ending.size(); ++i)
      if (name[i] < '0' || name[i] > '9') return false;
    return true;
  };
  // Names are gathered before anything is deleted, since a directory iterator makes no promise
  // about entries removed while it runs.
  std::vector<fs::path> icons;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
    if (isIcon(it->path().filename().string())) icons.push_back(it->path());
  for (const fs::path& p : icons) {
    if (!notAFileKind(p).empty()) continue;  // not ours to delete; a later write moves it aside
    fs::remove(p, ec);
  }
}

// Icons are taken from 0 up to the first that can't be read: a bundle with 0, 1 and 3 seeds 0 and
// 1. A failed write stops before the descriptor, so the next start finds no list and seeds again.
bool PromoCache::seedFrom(const fs::path& bundle) const {
  CacheRead text = readCacheFile(bundle / names_.descriptor, kMaxFileBytes);
  if (text.outcome != CacheRead::Outcome::Read) return false;
  // Icons first: a descriptor on disk means the cache is in use.
  for (int32_t i = 0;; ++i) {
    CacheRead icon = readCacheFile(bundle / (std::string(names_.iconPrefix) + std::to_string(i) + ".png"), kMaxFileBytes);
    if (icon.outcome != CacheRead::Outcome::Read) break;
    if (!writeAtomically(imagePath(i), icon.bytes)) return false;
  }
  return writeDescriptor(text.bytes);
}

bool PromoCache::writeAtomically(const fs::path& path, std::string_view bytes) const {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // The temporary file sits in the target's own folder, because a rename is atomic only within one
  // file system.
  const fs::path temp = path.string() + ".part";
  // Neither the temporary name nor the file's own may hold anything but a plain file: opening a
  // pipe would wait, a link would write elsewhere, and nothing can be renamed over a folder.
  bool ok = clearPlace(temp) && clearPlace(path);
  // These flags cover what may appear after the check above: O_NOFOLLOW refuses a link and
  // O_NONBLOCK keeps a pipe from waiting for a reader.
  const int fd = ok ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644) : -1;
  ok = fd >= 0;
  struct stat st {};
  if (ok) ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // One write may take just part of the bytes: if 4096 of 10000 go out, the next starts at offset
  // 4096. Empty input skips the loop and stores an empty file.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A result of zero counts as failure, or the loop could repeat without end.
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (ok) ok = ::fsync(fd) == 0;
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (ok) {
    fs::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    // Something that clearPlace couldn't move may still hold the temporary name; it is left alone.
    if (notAFileKind(temp).empty()) fs::remove(temp, ec);
    log_.error(prefix_ + "Couldn't write " + path.filename().string() + "; the earlier file stays");
  }
  return ok;
}

}  // namespace hs
