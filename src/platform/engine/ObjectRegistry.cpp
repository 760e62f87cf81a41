/*
 * Hands out slots for live objects and reuses freed ones, last freed first; a reused slot keeps
 * the generation remove() left in it.
 */
#include "platform/engine/ObjectRegistry.h"

namespace hs {

ObjectRegistry& ObjectRegistry::global() {
  static ObjectRegistry registry;
  return registry;
}

Handle ObjectRegistry::add(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  return {index, slots_[index].generation};
}

void ObjectRegistry::remove(Handle handle) {
  if (handle.index >= slots_.size()) return;
  Slot& s = slots_[handle.index];
  // A second remove() with the same handle stops here, so a slot can't enter free_ twice or lose
  // its new occupant.
  if (s.generation != handle.generation) return;
  s.object = nullptr;
  // Generation 0 is reserved for "no object", so skip it on wrap-around.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(handle.index);
}

}  // namespace hs
