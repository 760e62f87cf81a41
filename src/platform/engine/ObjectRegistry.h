#pragma once
// Every engine object (scene object or component) has a slot here. A handle names a slot and
// the generation it was made in; once the object is gone the slot's generation moves on, so an
// old handle reads as empty instead of dangling. The table is process-wide so that a handle kept
// in a static field stays safe even after the engine that made it has been torn down.

#include <cstdint>
#include <vector>

namespace hs {

class Object;

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return generation != 0; }
};

class ObjectRegistry {
public:
  static ObjectRegistry& global();

  Handle add(Object* object);
  void remove(Handle handle);
  Object* get(Handle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  std::size_t liveCount() const { return slots_.size() - free_.size(); }

private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace hs
