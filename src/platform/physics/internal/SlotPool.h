#pragma once
// Slots reached by index and generation. A released slot bumps its generation, so handles to
// what it held stop matching; released indices are reused last-in first-out, which keeps the
// order of creation (and so every run) the same for the same calls.

#include <cstdint>
#include <vector>

namespace hs::physics {

template <class T>
class SlotPool {
public:
  std::uint32_t allocate() {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[index].alive = true;
    ++live_;
    return index;
  }

  void release(std::uint32_t index) {
    Slot& s = slots_[index];
    s.value = T{};
    s.alive = false;
    if (++s.generation == 0) s.generation = 1;  // 0 is never a live generation
    free_.push_back(index);
    --live_;
  }

  T* find(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    return s.alive && s.generation == generation ? &s.value : nullptr;
  }
  const T* find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<SlotPool*>(this)->find(index, generation);
  }

  // For indices taken from live Bullet objects, which always name live slots.
  T& at(std::uint32_t index) { return slots_[index].value; }
  const T& at(std::uint32_t index) const { return slots_[index].value; }
  bool alive(std::uint32_t index) const { return index < slots_.size() && slots_[index].alive; }
  std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }
  std::uint32_t capacity() const { return static_cast<std::uint32_t>(slots_.size()); }
  std::size_t live() const { return live_; }

private:
  struct Slot {
    T value{};
    std::uint32_t generation = 1;
    bool alive = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace hs::physics
