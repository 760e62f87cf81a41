#pragma once
// Timed routines as C++20 coroutines. A routine suspends on one of the waits below and the
// scheduler resumes it at its place in the frame; the coroutine frame is owned by the scheduler
// from the moment the routine starts, so stopping it (or its object going away) frees it.
//
//   Routine<> Blink() { for (;;) { co_await WaitForSeconds{0.5f}; ... } }
//   Routine<int> Count() { co_await nextFrame(); co_return 3; }
//   int n = co_await startRoutine(Count());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace hs {

class Scheduler;

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Routine };

struct RoutineResultBase {
  bool done = false;
};
template <class T>
struct RoutineResult : RoutineResultBase {
  std::optional<T> value;
};
template <>
struct RoutineResult<void> : RoutineResultBase {};

struct PromiseBase {
  Scheduler* scheduler = nullptr;
  uint64_t id = 0;
  std::shared_ptr<RoutineResultBase> result;
  // What escaped the routine's body; the routine has then ended without a result.
  std::exception_ptr failure;

  std::suspend_always initial_suspend() noexcept { return {}; }
  // The scheduler notices completion when resume() returns and destroys the frame itself.
  std::suspend_always final_suspend() noexcept { return {}; }
  // Ends this routine only: the scheduler reports it, and whoever waits on it gets the default.
  void unhandled_exception() noexcept { failure = std::current_exception(); }
};

// A started-or-not routine frame without its result type, as the scheduler keeps it.
struct RoutineFrame {
  std::coroutine_handle<> handle;
  PromiseBase* promise = nullptr;
};

template <class T>
struct PromiseReturn : PromiseBase {
  void return_value(T value) { static_cast<RoutineResult<T>&>(*result).value = std::move(value); }
};
template <>
struct PromiseReturn<void> : PromiseBase {
  void return_void() noexcept {}
};

template <class T = void>
class [[nodiscard]] Routine {
public:
  struct promise_type : PromiseReturn<T> {
    promise_type() { this->result = std::make_shared<RoutineResult<T>>(); }
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  std::shared_ptr<RoutineResult<T>> state() const {
    return handle_ ? std::static_pointer_cast<RoutineResult<T>>(handle_.promise().result) : nullptr;
  }
  RoutineFrame release() {
    RoutineFrame f{handle_, handle_ ? &static_cast<PromiseBase&>(handle_.promise()) : nullptr};
    handle_ = {};
    return f;
  }

private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

class RoutineHandleBase {
public:
  RoutineHandleBase() = default;
  explicit RoutineHandleBase(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

private:
  uint64_t id_ = 0;
};

void schedulerSuspend(PromiseBase& promise, WaitKind kind, double seconds, uint64_t routine);

template <class T = void>
class RoutineHandle : public RoutineHandleBase {
public:
  RoutineHandle() = default;
  RoutineHandle(uint64_t id, std::shared_ptr<RoutineResult<T>> state)
      : RoutineHandleBase(id), state_(std::move(state)) {}

  bool done() const { return !state_ || state_->done; }

  // Awaiting a routine resumes when it ends and yields its result (a default value when it was
  // stopped before returning one).
  bool await_ready() const noexcept { return done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    schedulerSuspend(static_cast<PromiseBase&>(h.promise()), WaitKind::Routine, 0.0, id());
  }
  T await_resume() const {
    if constexpr (!std::is_void_v<T>) {
      if (state_ && state_->value) return *state_->value;
      return T{};
    }
  }

private:
  std::shared_ptr<RoutineResult<T>> state_;
};

// Waits a number of seconds of game time; always at least one frame. Reusable: a component may
// make one once and await it again and again.
struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    schedulerSuspend(static_cast<PromiseBase&>(h.promise()), WaitKind::Seconds, seconds, 0);
  }
  void await_resume() const noexcept {}
};

struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    schedulerSuspend(static_cast<PromiseBase&>(h.promise()), WaitKind::NextFrame, 0.0, 0);
  }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    schedulerSuspend(static_cast<PromiseBase&>(h.promise()), WaitKind::EndOfFrame, 0.0, 0);
  }
  void await_resume() const noexcept {}
};

inline WaitForNextFrame nextFrame() { return {}; }
inline WaitForEndOfFrame endOfFrame() { return {}; }
inline WaitForSeconds seconds(float s) { return {s}; }

}  // namespace hs
