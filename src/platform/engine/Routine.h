#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>

namespace sky {

// A timed routine: a C++20 coroutine started on a component. It runs until its first
// wait at once, then the engine resumes it when the wait is over (step 5 of a frame).
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5f}; } }
//   StartRoutine(Blink(), "Blink");
//
// Coroutine frames come from a free-list pool, so starting a routine during a race
// allocates nothing once the pool has warmed up.
struct RoutineWait {
  enum class Kind { None, Seconds, RealSeconds, Frame, Until };
  Kind kind = Kind::None;
  double seconds = 0.0;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}

  // Fills the frame pool for the common sizes up front (once per process).
  static void PrewarmPool(int framesPerSize = 256);
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine to its new owner (the engine).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_ = nullptr;
};

namespace detail {
template <class Fill>
struct WaitAwaiter {
  Fill fill;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { fill(h.promise().wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits a number of scaled seconds (frozen while the time scale is 0).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = RoutineWait::Kind::Seconds;
    h.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits a number of unscaled seconds.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = RoutineWait::Kind::RealSeconds;
    h.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().wait.kind = RoutineWait::Kind::Frame; }
  void await_resume() const noexcept {}
};

// Waits until a condition holds (checked once a frame), e.g. a web request completing.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait.kind = RoutineWait::Kind::Until;
    h.promise().wait.until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace sky
