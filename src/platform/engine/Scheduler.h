#pragma once
// Runs timed routines and delayed calls at their places in the frame.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/Routine.h"

namespace hs {

class Time;

class Scheduler {
public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Takes the frame, runs it up to its first wait and returns its id (0 when it already ended).
  uint64_t start(RoutineFrame frame, Handle owner);
  void stop(uint64_t id);
  void stopAll(Handle owner);
  void suspend(PromiseBase& promise, WaitKind kind, double seconds, uint64_t routine);

  // Step 5 of the frame: routines whose wait is over, then delayed calls that are due.
  void runFrameWaits();
  // Step 8: routines waiting for the end of the frame.
  void runEndOfFrame();

  void delay(Handle owner, std::function<void()> call, double seconds);
  void cancelDelays(Handle owner);
  // The owner is going away for good: its routines stop and its delayed calls are dropped.
  void forget(Handle owner);

  // Told when an exception ends a routine (its owner and what the exception says); the routine
  // ends there, as if stopped, and the frame goes on.
  void setOnFailure(std::function<void(Handle owner, const std::string& what)> onFailure) {
    onFailure_ = std::move(onFailure);
  }

  std::size_t routineCount() const { return routines_.size(); }
  std::size_t delayedCount() const { return delayed_.size(); }

private:
  struct Entry {
    uint64_t id = 0;
    Handle owner;
    RoutineFrame frame;
    WaitKind kind = WaitKind::None;
    double wakeTime = 0.0;
    uint64_t suspendFrame = 0;
    uint64_t waitingOn = 0;
    bool running = false;
    bool stopRequested = false;
  };
  struct Delayed {
    Handle owner;
    std::function<void()> call;
    double due = 0.0;
    uint64_t requestFrame = 0;
    uint64_t seq = 0;
    bool cancelled = false;
  };

  void resume(Entry& entry);
  void report(Handle owner, const std::exception_ptr& failure);
  void finish(uint64_t id);
  bool due(const Entry& entry) const;
  void runDelayed();

  const Time& time_;
  uint64_t nextId_ = 1;
  uint64_t nextSeq_ = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Entry>> routines_;
  std::vector<uint64_t> order_;
  std::vector<Delayed> delayed_;
  std::vector<Handle> batchCancels_;
  std::function<void(Handle, const std::string&)> onFailure_;
};

}  // namespace hs
