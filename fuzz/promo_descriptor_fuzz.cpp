// Fuzzes the promotion list reader with arbitrary downloaded text: it must never crash, and a
// list it accepts must count exactly the apps it holds, and never more than a list is read to.

#include <cstddef>
#include <cstdint>
#include <string>

#include "crosspromo/SelfCrossPromotionHandler.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static hs::Log* log = [] {
    auto* l = new hs::Log;
    l->setEcho(false);
    l->setCapture(false);
    return l;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto desc = hs::SelfCrossPromotionHandler::parseResponse(text, *log);
  if (desc && (desc->AppsCount != static_cast<std::int32_t>(desc->Items.size()) || desc->AppsCount > hs::kMaxListedApps))
    __builtin_trap();
  return 0;
}
