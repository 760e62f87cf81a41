#pragma once
// What every program of the game does first: register the component kinds, read the build list
// and the clips. The headless runner, the scenario runner, the window and the tests share it.

#include <filesystem>
#include <memory>

#include "platform/engine/Runtime.h"

namespace hs {

// Which ad network the game talks to: tests and scenarios script every outcome; the desktop game
// plays against a seeded simulation, normal or with every load failing (off) or filling (always).
enum class AdBackend { Scripted, Simulated, SimulatedOff, SimulatedAlways };

struct GameOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  // empty: preferences in memory, clips synthesised
  uint64_t seed = 1;
  bool echoLog = true;
  std::unique_ptr<AudioBackend> audioBackend;
  std::function<std::unique_ptr<AudioBackend>(Log&)> audioFactory;
  // Wall clock and culture (empty: the system clock, the environment's culture).
  std::shared_ptr<WallClock> clock;
  std::shared_ptr<Culture> culture;
  // Cross-promotion: network state from the system's interfaces (off: no network until a test
  // or scenario turns it on) and the web client's limits.
  bool systemNetwork = false;
  WebOptions web;
  // Downloaded pictures decode on a thread of their own (see RuntimeOptions).
  bool decodeOffThread = false;
  AdBackend ads = AdBackend::Scripted;
  bool developer = false;  // --dev: the developers' test screens are reachable
};

std::unique_ptr<Runtime> makeGame(GameOptions options);
void registerAllComponents(ComponentTypes& types);

// The player's data folder: $XDG_DATA_HOME/hornstorm, else ~/.local/share/hornstorm.
std::filesystem::path defaultDataDir();
// The content folder next to the program when installed, else the source tree's.
std::filesystem::path defaultContentDir(const char* argv0);

}  // namespace hs
