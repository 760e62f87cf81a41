#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace hs {

DataFolderLock::Taken DataFolderLock::take(const std::filesystem::path& folder) {
  Taken taken;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return taken;
  // flock rather than fcntl locks: those belong to the process and vanish when any descriptor of
  // the file closes, and a second open in this process would not even see them.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      char pid[32] = {};
      const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
      std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
      while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
      taken.outcome = Outcome::HeldElsewhere;
      taken.refusal = "another copy of the game is already running on the data folder " + folder.string() +
                      (holder.empty() ? std::string() : " (process " + holder + ")") +
                      "; close it first or choose another folder with --data-dir";
    }
    ::close(fd);
    return taken;
  }
  // Who holds it, for the message the next copy gives; best effort.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  taken.outcome = Outcome::Held;
  taken.lock.reset(new DataFolderLock(fd));
  return taken;
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace hs
