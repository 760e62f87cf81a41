#include "HeadlessRunner.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "platform/engine/Runtime.h"

namespace hs {

int HeadlessRunner::run(double seconds, const std::function<bool()>& stop) {
  using Clock = std::chrono::steady_clock;
  Engine& engine = *runtime_.engine;
  engine.loadSceneNow(0);
  std::string scene;
  auto begin = Clock::now();
  auto last = begin;
  const auto frame = std::chrono::microseconds(16667);
  if (autoplay_) out_ << "autoplay: the autopilot joins once the mission scene is in this build\n";
  while (!engine.quitRequested() && !stop()) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    runtime_.engine->frame(dt);
    runtime_.audio->update(engine.time().unscaledDeltaTime());
    if (engine.activeScene().name() != scene) {
      scene = engine.activeScene().name();
      out_ << "scene " << scene << std::endl;
    }
    if (seconds > 0 && std::chrono::duration<double>(Clock::now() - begin).count() >= seconds) break;
    std::this_thread::sleep_until(now + frame);
  }
  return 0;
}

}  // namespace hs
