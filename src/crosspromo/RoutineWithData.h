#pragma once
// Runs a routine to its end on an owner and keeps the last value it produced; the caller waits
// on `routine`. The value lives in shared state, so the wrapper never reaches into a caller's
// frame that has gone.

#include <memory>

#include "platform/engine/Component.h"

namespace hs {

template <class T>
class RoutineWithData {
public:
  RoutineWithData(Component& owner, Routine<T> target)
      : state_(std::make_shared<T>()), target_(owner.startRoutine(std::move(target))) {
    routine = owner.startRoutine(Run(target_, state_));
  }

  const T& result() const { return *state_; }
  RoutineHandle<void> routine;

private:
  static Routine<> Run(RoutineHandle<T> target, std::shared_ptr<T> result) { *result = co_await target; }

  std::shared_ptr<T> state_;
  RoutineHandle<T> target_;
};

}  // namespace hs
