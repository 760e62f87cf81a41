#pragma once
// The real game content with every component kind, the store in memory and silent audio.

#include <cstdlib>
#include <filesystem>

#include "GameSetup.h"
#include "platform/clock/Culture.h"
#include "platform/clock/SettableClock.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Runtime.h"

namespace hs::test {

inline std::filesystem::path contentDir() {
  const char* root = std::getenv("HS_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

struct GameFixture {
  explicit GameFixture(std::filesystem::path dataDir = {}) {
    GameOptions o;
    o.contentDir = contentDir();
    o.dataDir = std::move(dataDir);
    o.echoLog = false;
    // The menu's timed rewards read the wall clock: a test decides what time it is, in US English.
    o.clock = clock;
    o.culture = std::make_shared<Culture>("en-US");
    game = makeGame(std::move(o));
  }
  Runtime& rt() { return *game; }
  Engine& engine() { return *game->engine; }
  SilentAudioBackend& audio() { return static_cast<SilentAudioBackend&>(game->audio->backend()); }
  int played(const std::string& clip) {
    int n = 0;
    for (const auto& v : audio().started())
      if (v.clip == clip) ++n;
    return n;
  }
  std::shared_ptr<SettableClock> clock = std::make_shared<SettableClock>();
  std::unique_ptr<Runtime> game;
};

}  // namespace hs::test
