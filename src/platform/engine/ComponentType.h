#pragma once
// The engine's knowledge of one component class: its name in scene files, which hooks it
// overrides (only those get an update-list slot), how to make one, and its schema.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

enum Hook : uint32_t {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookPointer = 1u << 3,  // takes pointer events (the front-end's hit test looks for it)
};

struct ComponentType {
  std::string name;
  uint32_t hooks = 0;
  std::function<std::unique_ptr<Component>()> create;
  bool (*isInstance)(const Component&) = nullptr;
  Schema<Component> schema;  // fields and operations, type-erased
};

namespace detail {
template <class T>
uint32_t hookMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  using PointerHook = void (Component::*)(const PointerEvent&);
  if constexpr (!std::is_same_v<decltype(&T::onPointerDown), PointerHook> ||
                !std::is_same_v<decltype(&T::onDrag), PointerHook> ||
                !std::is_same_v<decltype(&T::onPointerUp), PointerHook> ||
                !std::is_same_v<decltype(&T::onPointerClick), PointerHook>)
    m |= kHookPointer;
  return m;
}
template <class T>
concept Describable = requires(Schema<T>& s) { T::describe(s); };
}  // namespace detail

template <class T>
const ComponentType& componentTypeOf() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = std::string(T::kTypeName);
    t.hooks = detail::hookMaskOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (std::is_same_v<T, Component>) {
      t.isInstance = [](const Component&) { return true; };
    } else {
      t.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    if constexpr (detail::Describable<T>) {
      Schema<T> s;
      T::describe(s);
      // Schema<T> and Schema<Component> share their layout: only the member templates differ.
      static_cast<SchemaBase&>(t.schema) = static_cast<SchemaBase&>(s);
    }
    return t;
  }();
  return type;
}

// Component classes the scene loader can make by name.
class ComponentTypes {
public:
  template <class T>
  void add() {
    const ComponentType& t = componentTypeOf<T>();
    byName_[t.name] = &t;
  }
  const ComponentType* find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
  }

private:
  std::unordered_map<std::string, const ComponentType*> byName_;
};

}  // namespace hs
