#pragma once
// The on-screen stick on its base image: a finger's drag becomes the shared input vector that the
// bull reads (x turns, y runs; length at most 1; zero when released).

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Image;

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
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  // The stick's mapping of a point in the base's local space (measured from its pivot), for a
  // base of the given size and pivot: -1 … 1 on each axis, clamped to length 1.
  static Vec3 inputFor(Vec2 local, Vec2 size, Vec2 pivot);

private:
  void moveKnob(Vec2 anchored);
};

}  // namespace hs
