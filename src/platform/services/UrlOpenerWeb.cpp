// The browser build: an address opens in a new tab, and the game's tab stays where it was.

#include <emscripten.h>

#include "platform/log/Log.h"
#include "platform/services/UrlOpener.h"

namespace hs {

namespace {

EM_JS(int, hs_open_tab, (const char* url), {
  var tab = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return 1;
});

}  // namespace

void SystemUrlOpener::open(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("market://", 0) != 0) {
    log_.error("Refusing to open '" + url + "': only web and store addresses are opened");
    return;
  }
  hs_open_tab(url.c_str());
}

void SystemUrlOpener::reapExited() {}

SystemUrlOpener::~SystemUrlOpener() = default;

}  // namespace hs
