#pragma once
// The demo a window plays with `--autoplay`: the stick's source is the autopilot, which starts
// each free mission a second after it loads and, once the mission is over and its panels have
// been on show for a while, plays it again. A front-end runs it beside the game's frame, knowing
// nothing of the mission it plays.

#include <cstddef>

namespace hs {

class Engine;
class Runtime;

class AutoplayDemo {
public:
  // The free mission is the one to play; the stick goes to the autopilot.
  void begin(Runtime& game);
  // After each engine frame.
  void frame(Engine& engine);

private:
  std::size_t load_ = 0;
  double sceneTime_ = 0.0;
  double overFor_ = 0.0;
  bool started_ = false;
};

}  // namespace hs
