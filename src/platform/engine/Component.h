#pragma once
// A behaviour attached to a scene object. Every hook is optional; the engine only walks the
// update lists of the hooks a type really overrides (see ComponentType).

#include <cstdint>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace hs {

class Engine;
class GameObject;
class Transform;
struct ComponentType;
struct Collision;
struct TriggerContact;
struct PointerEvent;

class Component : public Object {
public:
  // Any component: references of this type accept every kind.
  static constexpr std::string_view kTypeName = "Component";
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and woken.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks, in the order the engine calls them.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onTriggerEnter(const TriggerContact&) {}

  // Pointer events of the UI, delivered to every component of the object that is pressed.
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}

  // Timed routines: the code up to the first wait runs inside this call. Starting one on an
  // inactive object does nothing but log a warning.
  template <class T>
  RoutineHandle<T> startRoutine(Routine<T> routine);
  void stopRoutine(const RoutineHandleBase& handle);
  void stopAllRoutines();

  // Delayed calls of one of this component's own bindable operations, by name.
  void invoke(std::string_view operation, float seconds);
  void cancelInvoke();

private:
  friend class Engine;
  friend class GameObject;
  friend class SceneLoader;
  uint64_t startRoutineErased(RoutineFrame frame);

  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyedCalled_ = false;
  // Slots in the engine's update lists (-1 when absent).
  int32_t fixedSlot_ = -1;
  int32_t updateSlot_ = -1;
  int32_t lateSlot_ = -1;
};

template <class T>
RoutineHandle<T> Component::startRoutine(Routine<T> routine) {
  auto state = routine.state();
  uint64_t id = startRoutineErased(routine.release());
  return RoutineHandle<T>(id, id ? state : nullptr);
}

}  // namespace hs
