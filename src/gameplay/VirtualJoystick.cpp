#include "gameplay/VirtualJoystick.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace hs {

Vec3 VirtualJoystick::inputVector{0.0f};

void VirtualJoystick::describe(Schema<VirtualJoystick>& s) {
  s.field("jsContainer", &VirtualJoystick::jsContainer);
  s.field("joystick", &VirtualJoystick::joystick);
}

void VirtualJoystick::start() {
  jsContainer = gameObject().getComponent<Image>();
  GameObject* knob = gameObject().child(0);
  joystick = knob ? knob->getComponent<Image>() : nullptr;
  inputVector = Vec3(0.0f);
}

// Keys push the stick only while one is held, and letting go of the last one releases it:
// without a key involved nothing is written, so a drag is never overruled.
void VirtualJoystick::update() {
  const Input& input = engine().input();
  if (input.stickSource() != StickSource::Keys || holder_ != kNobody) {
    keysHeld_ = false;
    return;
  }
  const bool held = input.stickAxis() != Vec2(0.0f);
  if (held || keysHeld_) followAxis(input);
  keysHeld_ = held;
}

void VirtualJoystick::lateUpdate() {
  auto* base = gameObject().getComponent<RectTransform>();
  if (!base) return;
  const Vec2 size = base->size();
  moveKnob({inputVector.x * size.x * kKnobTravel, inputVector.y * size.y * kKnobTravel});
}

void VirtualJoystick::followAxis(const Input& input) {
  const Vec2 axis = input.stickAxis();
  inputVector = Vec3(axis.x, axis.y, 0.0f);
}

// The first pointer on the stick holds it until it lifts; another finger landing on the stick
// meanwhile neither moves nor releases it.
void VirtualJoystick::onPointerDown(const PointerEvent& e) {
  if (holder_ != kNobody && holder_ != e.pointerId) return;
  holder_ = e.pointerId;
  onDrag(e);
}

Vec3 VirtualJoystick::inputFor(Vec2 local, Vec2 size, Vec2 pivot) {
  if (size.x <= 0.0f || size.y <= 0.0f) return Vec3(0.0f);
  float x = local.x / size.x;
  float y = local.y / size.y;
  // With the pivot in a corner this maps the base onto -1 … 1 with 0 at its centre.
  x = pivot.x == 1.0f ? x * 2.0f + 1.0f : x * 2.0f - 1.0f;
  y = pivot.y == 1.0f ? y * 2.0f + 1.0f : y * 2.0f - 1.0f;
  return clampMagnitude(Vec3(x, y, 0.0f), 1.0f);
}

void VirtualJoystick::onDrag(const PointerEvent& e) {
  if (holder_ != kNobody && holder_ != e.pointerId) return;
  auto* base = gameObject().getComponent<RectTransform>();
  if (!base) return;
  Vec2 size = base->size();
  inputVector = inputFor(base->screenPointToLocal(e.position), size, base->pivot);
  moveKnob({inputVector.x * size.x * kKnobTravel, inputVector.y * size.y * kKnobTravel});
}

void VirtualJoystick::onPointerUp(const PointerEvent& e) {
  if (holder_ != kNobody && holder_ != e.pointerId) return;
  holder_ = kNobody;
  inputVector = Vec3(0.0f);
  moveKnob({0.0f, 0.0f});
}

void VirtualJoystick::moveKnob(Vec2 anchored) {
  Image* knob = joystick.get();
  if (auto* rect = knob ? knob->gameObject().getComponent<RectTransform>() : nullptr) rect->anchoredPosition = anchored;
}

}  // namespace hs
