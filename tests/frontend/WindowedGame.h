#pragma once
// The game as the front-end tests run it: SDL's offscreen window and a silent sound device, the
// shipped content from the source tree, a data folder of the test's own, no log on the console.

#include <cstdlib>
#include <filesystem>

#include "DesktopGame.h"
#include "support/TempDir.h"

namespace hs::test {

inline GameOptions windowedTestGame(const TempDir& dir) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  GameOptions game;
  const char* root = std::getenv("HS_SOURCE_DIR");
  game.contentDir = std::filesystem::path(root ? root : ".") / "content";
  game.dataDir = dir.path() / "data";
  game.echoLog = false;
  return game;
}

}  // namespace hs::test
