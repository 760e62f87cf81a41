#pragma once
// The on-screen stick on its base image: a finger's drag becomes the shared input vector that the
// bull reads (x turns, y runs; length at most 1; zero when released). While no pointer holds it,
// the engine's stick axis (the arrow keys, WASD) pushes it the same way, and the knob is drawn
// wherever the shared input puts it, whoever set it.

#include <climits>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Image;
class Input;

class VirtualJoystick : public Component {
public:
  static constexpr std::string_view kTypeName = "VirtualJoystick";
  // The knob travels at most this fraction of the base's size from its rest place.
  static constexpr float kKnobTravel = 1.0f / 3.0f;

  Ref<Image> jsContainer;
  Ref<Image> joystick;
  // The only channel from the stick to the bull; the mission controller zeroes it at the end
  // because hiding the panel does not release a held stick.
  static Vec3 inputVector;

  static void describe(Schema<VirtualJoystick>& s);

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  // The stick's mapping of a point in the base's local space (measured from its pivot), for a
  // base of the given size and pivot: -1 … 1 on each axis, clamped to length 1.
  static Vec3 inputFor(Vec2 local, Vec2 size, Vec2 pivot);

  // Sets the shared input from the engine's stick axis at once. A source that drives the axis
  // from its own frame step (the autopilot) calls it, so the bull steers by it in the same step.
  static void followAxis(const Input& input);

  // The pointer holding the stick, kNobody while none does.
  static constexpr int kNobody = INT_MIN;
  int holder() const { return holder_; }

private:
  void moveKnob(Vec2 anchored);

  int holder_ = kNobody;
  bool keysHeld_ = false;
};

}  // namespace hs
