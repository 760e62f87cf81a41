#pragma once
// Commands that a game module adds to the scenario language without touching the runner's own
// table: the advertising, rewards and promotion modules each bring the commands their checks
// need. A command is found by its first word, or by its first two words for the families that
// several modules extend ("expect ads-loads", "print bridge", "until log").

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace hs {

class Runtime;
class RecordingBridge;
class RecordingUrlOpener;
class PointerRouter;
struct ScenarioWindow;

struct ScenarioContext {
  Runtime& runtime;
  std::ostream& out;
  float frameSeconds;
  // Reports a failed command or expectation at the current line; always returns false.
  std::function<bool(const std::string&)> fail;
  // The recording bridge and URL opener the runner gives the game it runs (the share sheet,
  // toasts and opened addresses can be checked); null when the game has none.
  RecordingBridge* bridge = nullptr;
  RecordingUrlOpener* opener = nullptr;
  // The fingers on the window: presses go to whatever is on top where they land.
  PointerRouter* pointers = nullptr;
  // The adverts drawn over the game; null when no window front-end draws them.
  const ScenarioWindow* window = nullptr;
};

using ScenarioCommand = std::function<bool(ScenarioContext&, const std::vector<std::string>& words)>;

class ScenarioCommands {
public:
  // key: "word" or "word second" (for the expect, print, set and until families).
  void add(const std::string& key, ScenarioCommand command);
  const ScenarioCommand* find(const std::vector<std::string>& words) const;

private:
  std::map<std::string, ScenarioCommand> commands_;
};

// Every module's commands; one line per module in ScenarioExtensions.cpp.
void addScenarioExtensions(ScenarioCommands& commands);

}  // namespace hs
