/*
 * Launches an external program for each accepted address and remembers the child's pid in
 * children_ and its address in urls_, matched by index. open() first collects the children that
 * have ended, then starts the new one. A failed start and a bad exit both end in failed(), which
 * logs the reason and tells the handler if one is set.
 */
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/log/Log.h"

extern char** environ;

namespace hs {

void SystemUrlOpener::open(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("market://", 0) != 0) {
    log_.error("Refusing to open '" + logValue(url) + "': only web and store addresses are opened");
    return;
  }
  reapExited();
  // posix_spawnp wants a null-terminated array of mutable pointers; these point into program_ and
  // url, which both outlast the call.
  std::vector<char*> argv{program_.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    failed(url, "Couldn't start " + program_ + " for " + logValue(url));
    return;
  }
  children_.push_back(pid);
  urls_.push_back(url);
}

void SystemUrlOpener::reapExited() {
  // The index moves on only past a running child, because an erase slides the next one into the
  // same place.
  for (std::size_t i = 0; i < children_.size();) {
    int status = 0;
    const pid_t got = waitpid(children_[i], &status, WNOHANG);
    // 0: still running. -1: not ours to wait for any more (ECHILD), so nothing is left to collect.
    if (got == 0) {
      ++i;
      continue;
    }
    // Copied before the erase, since failed() still needs the address.
    const std::string url = urls_[i];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    urls_.erase(urls_.begin() + static_cast<std::ptrdiff_t>(i));
    if (got > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      failed(url, program_ + " could not open " + logValue(url) + " (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
    else if (got > 0 && WIFSIGNALED(status))
      failed(url, program_ + " ended before opening " + logValue(url));
  }
}

void SystemUrlOpener::failed(const std::string& url, const std::string& why) {
  log_.warning(why);
  if (onFailure_) onFailure_(url);
}

// Openers still running when the game ends are left to finish; the system adopts them.
SystemUrlOpener::~SystemUrlOpener() { reapExited(); }

}  // namespace hs
