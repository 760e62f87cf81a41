#pragma once
// Plays the game without a window, in real time: the splash scene, the menu, and with the
// autopilot a mission, reporting what happens on standard output.

#include <functional>
#include <iosfwd>

namespace hs {

class Runtime;

class HeadlessRunner {
public:
  HeadlessRunner(Runtime& runtime, std::ostream& out) : runtime_(runtime), out_(out) {}
  void setAutoplay(bool on) { autoplay_ = on; }
  // Runs until the game quits, `stop` answers true, or `seconds` of real time pass (0: no limit).
  int run(double seconds, const std::function<bool()>& stop);

private:
  Runtime& runtime_;
  std::ostream& out_;
  bool autoplay_ = false;
};

}  // namespace hs
