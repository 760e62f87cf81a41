#pragma once
// Runs a scenario: a text file of commands that load scenes, set preferences, press buttons,
// drag the stick, advance time at a fixed frame time, print what a player would see, and
// expect values. The language is documented in docs/scenarios.md.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioWindow.h"

namespace hs {

class Runtime;
class RecordingBridge;
class RecordingUrlOpener;
class PointerRouter;

class ScenarioRunner {
public:
  using Factory = std::function<std::unique_ptr<Runtime>()>;
  // The factory makes the game again for "restart": the same data folder, a fresh process state.
  ScenarioRunner(Factory factory, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();
  Runtime& runtime() { return *runtime_; }
  // The adverts a window front-end draws over the game, for the commands that look at the
  // window or touch it.
  void setWindow(ScenarioWindow window) { window_ = std::move(window); }

  // Returns 0 when every command ran and every expectation held; 1 at the first that failed.
  int runFile(const std::string& path);
  int runText(const std::string& text, const std::string& name = "scenario");

private:
  bool run(const std::vector<std::string>& words, int line);
  bool fail(const std::string& message);
  // A game from the factory, with the recording bridge and opener and the content overrides.
  void startGame();
  bool loadFile(const std::vector<std::string>& words);
  bool applyOverride(const std::string& kind, const std::string& name, const std::string& file);

  struct Override {
    std::string kind;  // "scene" or "template"
    std::string name;
    std::string file;
  };

  ScenarioCommands extensions_;
  ScenarioCommands own_;
  Factory factory_;
  std::unique_ptr<RecordingBridge> bridge_;
  std::unique_ptr<RecordingUrlOpener> opener_;
  std::unique_ptr<PointerRouter> pointers_;
  ScenarioWindow window_;
  std::unique_ptr<Runtime> runtime_;
  std::vector<Override> overrides_;
  std::string folder_;  // of the scenario file: load-file names files from here
  std::ostream& out_;
  std::ostream& err_;
  float frameSeconds_ = 1.0f / 60.0f;
  int checks_ = 0;  // expect and until lines run
  std::string name_;
  int line_ = 0;
};

// Splits a scenario line into words; "double quotes" keep spaces, \" and \\ escape, \n is a
// line break.
std::vector<std::string> splitScenarioLine(const std::string& line);

}  // namespace hs
