#pragma once
// Components travel through the simulation as user data: their registry handle packed into 64
// bits. A key outlives nothing: once the component is gone it resolves to nullptr, even after
// its registry slot has been reused.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRegistry.h"

namespace hs::worldsys {

inline std::uint64_t keyOf(const Object& object) {
  const Handle h = object.handle();
  return (static_cast<std::uint64_t>(h.generation) << 32) | h.index;
}

inline Component* componentOf(std::uint64_t key) {
  if (key == 0) return nullptr;
  const Handle h{static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(key >> 32)};
  return dynamic_cast<Component*>(ObjectRegistry::global().get(h));
}

template <class T>
T* componentAs(std::uint64_t key) {
  return dynamic_cast<T*>(componentOf(key));
}

}  // namespace hs::worldsys
