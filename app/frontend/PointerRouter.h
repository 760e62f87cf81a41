#pragma once
// Sends the pointers to the UI: the topmost element under a press receives it, drags go to
// whatever took the press, and a release inside a pressed button clicks it. Each pointer is
// routed on its own, so one finger can hold the stick while another presses a button. The
// front-end installs it as the engine input's pointer sink.

#include <map>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/math/Math.h"

namespace hs {

class Engine;
class GameObject;

class PointerRouter : public PointerSink {
public:
  explicit PointerRouter(Engine& engine) : engine_(engine) {}

  // Screen pixels with the origin at the bottom left, as the UI measures them.
  void down(int pointerId, int button, Vec2 screen) override;
  void move(int pointerId, Vec2 screen) override;
  void up(int pointerId, int button, Vec2 screen) override;

  // Escape and the Android back key: presses the topmost pressable button tagged "Back" (the
  // pause button during a mission, the back button of a menu panel). False when there is none.
  static bool pressBack(Engine& engine);

  // The topmost element under the point that takes pointers (or blocks them), if any.
  GameObject* hitTest(Vec2 screen) const;

private:
  struct Press {
    Ref<GameObject> target;
    Vec2 pressPosition{0.0f};
    Vec2 last{0.0f};
    int button = 0;
  };
  Engine& engine_;
  std::map<int, Press> presses_;
};

}  // namespace hs
