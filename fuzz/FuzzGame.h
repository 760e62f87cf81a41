#pragma once
// The game a fuzz target feeds its inputs to: made once per process with every component kind
// and the real content folder (so scenes can place the real templates), quiet, and with nothing
// kept between inputs that would let memory grow.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GameSetup.h"

namespace hs::fuzz {

inline Runtime& game() {
  static Runtime& runtime = [] () -> Runtime& {
    GameOptions options;
    options.contentDir = HS_FUZZ_CONTENT_DIR;
    options.echoLog = false;
    static std::unique_ptr<Runtime> made = makeGame(std::move(options));
    made->log.setCapture(false);
    return *made;
  }();
  return runtime;
}

inline std::string_view text(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace hs::fuzz
