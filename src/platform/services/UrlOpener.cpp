#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/log/Log.h"

extern char** environ;

namespace hs {

void SystemUrlOpener::open(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("market://", 0) != 0) {
    log_.error("Refusing to open '" + url + "': only web and store addresses are opened");
    return;
  }
  reapExited();
  std::vector<char*> argv{program_.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    log_.warning("Couldn't start " + program_ + " for " + url);
    return;
  }
  children_.push_back(pid);
}

void SystemUrlOpener::reapExited() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t got = waitpid(pid, &status, WNOHANG);
    // 0: still running. -1: not ours to wait for any more (ECHILD), so nothing is left to collect.
    return got != 0;
  });
}

// Openers still running when the game ends are left to finish; the system adopts them.
SystemUrlOpener::~SystemUrlOpener() { reapExited(); }

}  // namespace hs
