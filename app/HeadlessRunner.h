#pragma once
// Plays the game without a window, in real time: the splash scene, the menu, and with the
// autopilot a mission, reporting what happens on standard output.

#include <functional>
#include <iosfwd>
#include <string>

namespace hs {

class Runtime;

class HeadlessRunner {
public:
  HeadlessRunner(Runtime& runtime, std::ostream& out) : runtime_(runtime), out_(out) {}
  void setAutoplay(bool on) { autoplay_ = on; }
  // Runs until the game quits, `stop` answers true, or `seconds` of real time pass (0: no limit).
  // With the autopilot it plays a free mission, challenge level 0 and a race at a fixed frame time,
  // as fast as the machine allows, printing the progress and the result of each, and returns.
  int run(double seconds, const std::function<bool()>& stop);

private:
  int autoplay(const std::function<bool()>& stop);
  bool playMission(int mode, int level, const std::string& title, const std::function<bool()>& stop);
  // One race in the racing scene; prints the finishing order and the player's place.
  bool playRace(const std::string& title, const std::function<bool()>& stop);

  Runtime& runtime_;
  std::ostream& out_;
  bool autoplay_ = false;
};

}  // namespace hs
