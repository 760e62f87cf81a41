#include "crosspromo/CacheFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace hs {

namespace fs = std::filesystem;

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "folder";
  if (S_ISFIFO(mode)) return "pipe";
  if (S_ISSOCK(mode)) return "socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "device";
  return "special file";
}

}  // namespace

CacheRead readCacheFile(const fs::path& path, std::size_t maxBytes) {
  CacheRead r;
  // O_NONBLOCK: opening a pipe for reading returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return r;
    if (err == ENXIO || err == ENODEV) {
      r.outcome = CacheRead::Outcome::NotAFile;
      r.kind = err == ENXIO ? "socket" : "device";
      return r;
    }
    // A link that leads nowhere, for instance: whatever it is, it is no cached file.
    if (std::string kind = notAFileKind(path); !kind.empty()) {
      r.outcome = CacheRead::Outcome::NotAFile;
      r.kind = std::move(kind);
      return r;
    }
    r.outcome = CacheRead::Outcome::Failed;
    r.why = std::strerror(err);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.outcome = CacheRead::Outcome::NotAFile;
    r.kind = kindOf(st.st_mode);
    ::close(fd);
    return r;
  }
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    r.outcome = CacheRead::Outcome::TooLarge;
    ::close(fd);
    return r;
  }
  // The file may still grow while it is read; the cap holds all the same.
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.outcome = CacheRead::Outcome::Failed;
      r.why = std::strerror(errno);
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      r.outcome = CacheRead::Outcome::TooLarge;
      ::close(fd);
      return r;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  r.outcome = CacheRead::Outcome::Read;
  r.bytes = std::move(bytes);
  return r;
}

std::string notAFileKind(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? std::string() : kindOf(st.st_mode);
  if (::lstat(path.c_str(), &st) == 0) return S_ISLNK(st.st_mode) ? "link" : kindOf(st.st_mode);
  return {};
}

}  // namespace hs
