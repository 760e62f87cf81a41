#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/log/Log.h"

extern char** environ;

namespace hs {

void SystemUrlOpener::open(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("market://", 0) != 0) {
    log_.error("Refusing to open '" + url + "': only web and store addresses are opened");
    return;
  }
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    log_.warning("Couldn't start xdg-open for " + url);
    return;
  }
  // The opener detaches on its own; reap it without blocking the game for long.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
}

std::string encodeQueryValue(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '_' || c == '.' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace hs
