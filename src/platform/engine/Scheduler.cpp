#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/Time.h"

namespace hs {

namespace {
// Game time is a sum of many frame times; a wait of 3 s at 60 frames per second must not come a
// frame late because 180 sixtieths add up to 2.9999999.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void schedulerSuspend(PromiseBase& promise, WaitKind kind, double seconds, uint64_t routine) {
  if (promise.scheduler) promise.scheduler->suspend(promise, kind, seconds, routine);
}

Scheduler::~Scheduler() {
  for (auto& [id, entry] : routines_) {
    if (entry->frame.handle) entry->frame.handle.destroy();
  }
}

uint64_t Scheduler::start(RoutineFrame frame, Handle owner) {
  if (!frame.handle) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->frame = frame;
  frame.promise->scheduler = this;
  frame.promise->id = entry->id;
  uint64_t id = entry->id;
  Entry& ref = *entry;
  routines_.emplace(id, std::move(entry));
  order_.push_back(id);
  resume(ref);
  return routines_.count(id) ? id : 0;
}

void Scheduler::suspend(PromiseBase& promise, WaitKind kind, double seconds, uint64_t routine) {
  auto it = routines_.find(promise.id);
  if (it == routines_.end()) return;
  Entry& e = *it->second;
  e.kind = kind;
  e.suspendFrame = time_.frameCount();
  e.wakeTime = time_.time() + seconds;
  e.waitingOn = routine;
}

void Scheduler::resume(Entry& entry) {
  uint64_t id = entry.id;
  entry.running = true;
  entry.kind = WaitKind::None;
  entry.frame.handle.resume();
  // The entry may have been moved by a rehash during the resume; look it up again.
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  Entry& e = *it->second;
  e.running = false;
  if (std::exception_ptr failure = std::exchange(e.frame.promise->failure, nullptr)) report(e.owner, failure);
  if (e.frame.handle.done() || e.stopRequested) finish(id);
}

void Scheduler::report(Handle owner, const std::exception_ptr& failure) {
  std::string what;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "an exception of unknown type";
  }
  if (onFailure_) onFailure_(owner, what);
}

void Scheduler::finish(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  std::unique_ptr<Entry> entry = std::move(it->second);
  routines_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
  if (entry->frame.promise && entry->frame.promise->result) entry->frame.promise->result->done = true;
  entry->frame.handle.destroy();
}

void Scheduler::stop(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  if (it->second->running) {
    // A routine cannot free its own frame while it runs; it ends at its next wait.
    it->second->stopRequested = true;
    return;
  }
  finish(id);
}

void Scheduler::stopAll(Handle owner) {
  std::vector<uint64_t> ids;
  for (uint64_t id : order_) {
    if (routines_.at(id)->owner == owner) ids.push_back(id);
  }
  for (uint64_t id : ids) stop(id);
}

bool Scheduler::due(const Entry& e) const {
  switch (e.kind) {
    case WaitKind::NextFrame: return time_.frameCount() > e.suspendFrame;
    case WaitKind::Seconds:
      return time_.frameCount() > e.suspendFrame && time_.time() + kTimeEpsilon >= e.wakeTime;
    case WaitKind::Routine: return routines_.count(e.waitingOn) == 0;
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void Scheduler::runFrameWaits() {
  // Walk a copy: routines started during the walk wait for the next one.
  std::vector<uint64_t> snapshot = order_;
  for (uint64_t id : snapshot) {
    auto it = routines_.find(id);
    if (it == routines_.end()) continue;
    Entry& e = *it->second;
    if (e.running || !due(e)) continue;
    resume(e);
  }
  // A routine that waits for one which ended during this walk goes on in the same frame.
  for (int round = 0; round < 16; ++round) {
    bool resumed = false;
    std::vector<uint64_t> again = order_;
    for (uint64_t id : again) {
      auto it = routines_.find(id);
      if (it == routines_.end()) continue;
      Entry& e = *it->second;
      if (e.running || e.kind != WaitKind::Routine || !due(e)) continue;
      resume(e);
      resumed = true;
    }
    if (!resumed) break;
  }
  runDelayed();
}

void Scheduler::runEndOfFrame() {
  std::vector<uint64_t> snapshot = order_;
  for (uint64_t id : snapshot) {
    auto it = routines_.find(id);
    if (it == routines_.end()) continue;
    Entry& e = *it->second;
    if (e.running || e.kind != WaitKind::EndOfFrame) continue;
    resume(e);
  }
}

void Scheduler::delay(Handle owner, std::function<void()> call, double seconds) {
  delayed_.push_back({owner, std::move(call), time_.time() + seconds, time_.frameCount(), nextSeq_++, false});
}

void Scheduler::cancelDelays(Handle owner) {
  for (auto& d : delayed_)
    if (d.owner == owner) d.cancelled = true;
  batchCancels_.push_back(owner);
}

void Scheduler::forget(Handle owner) {
  stopAll(owner);
  cancelDelays(owner);
}

void Scheduler::runDelayed() {
  batchCancels_.clear();
  std::vector<Delayed> dueNow;
  for (auto& d : delayed_) {
    if (d.cancelled) continue;
    if (time_.frameCount() > d.requestFrame && time_.time() + kTimeEpsilon >= d.due) {
      dueNow.push_back(std::move(d));
      d.cancelled = true;
    }
  }
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return d.cancelled; }),
                 delayed_.end());
  std::stable_sort(dueNow.begin(), dueNow.end(), [](const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& d : dueNow) {
    // Dropped when the owner was destroyed (or cancelled) in the meantime.
    if (!ObjectRegistry::global().get(d.owner)) continue;
    // A call earlier in this batch may have cancelled this owner's calls.
    if (std::find(batchCancels_.begin(), batchCancels_.end(), d.owner) != batchCancels_.end()) continue;
    d.call();
  }
}

}  // namespace hs
