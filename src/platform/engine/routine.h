#pragma once
// Waiting routines: C++20 coroutines that the engine resumes frame by frame.
//
//   Routine Blink(Lamp& lamp) {
//     co_await WaitSeconds{0.5f};
//     lamp.Toggle();
//     co_await WaitUntil{[&lamp] { return lamp.cooled(); }};
//   }
//   engine.routines().Start(lamp, Blink(lamp));
//
// Timing. RoutineScheduler::Step runs once per frame, after the components' updates.
// - Start runs the routine at once, up to its first wait.
// - A wait begun in frame F (Time::frameCount) is first looked at in the Step of a later frame. So
//   nothing resumes twice in one Step, and a routine started from an Update or from another
//   routine waits for the next frame like any other.
// - NextFrame: the next Step. WaitSeconds{s}: the first Step at which scaled time (Time::time) has
//   reached the time of the wait plus s; 0 or less means the next Step. Less than a millionth of s
//   (at least a microsecond) left counts as reached, so float rounding of fixed frame steps does not
//   cost a frame. WaitSecondsRealtime: the same on unscaled time.
// - WaitUntil, WaitWhile and waitables (anything with `bool isDone() const`, or a shared_ptr to one,
//   such as the AsyncOperation of a scene load) are checked at each Step and resume when they hold.
// - co_await on another Routine runs the child at once, up to its own first wait; the parent goes
//   on in the very Step in which the child finishes. An exception escaping the child is rethrown at
//   the parent's co_await.
// - A routine started on a component ends with it: at each Step, before anything of the routine
//   runs (its wait condition included), an owner that is destroyed or no longer active-and-enabled
//   stops it for good. Destroy() on an object or component takes effect at the end of the frame,
//   after that frame's Step.
// - Stopping destroys the frames of the routine and of the children it waits on, so none of their
//   code runs again; a routine that stops itself runs on up to its next co_await. Inside a Step or
//   a routine the frames go once no routine code is on the stack, otherwise at once.
// - An exception escaping a routine (or thrown by its wait condition) ends it and is logged; the
//   other routines carry on.
// A coroutine lambda must not capture: the lambda object is gone by the time the routine resumes.
// Pass what it needs as parameters instead.
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/time.h"

namespace orvo::engine {

class Component;
class RoutineScheduler;

struct NextFrame {};
struct WaitSeconds {
  float seconds = 0;
};
struct WaitSecondsRealtime {
  float seconds = 0;
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

template <class T>
concept Waitable = requires(const T& waitable) {
  { waitable.isDone() } -> std::convertible_to<bool>;
};

struct RoutineId {
  std::uint64_t value = 0;  // 0 names no routine
  bool IsNull() const { return value == 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

namespace routine_detail {

struct Entry;
struct ChildAccess;

// What a suspended routine waits for.
struct Wait {
  enum class Clock : std::uint8_t { None, Scaled, Unscaled };
  Clock clock = Clock::None;
  double seconds = 0;           // the length; the deadline once the wait is registered
  std::function<bool()> ready;  // empty: only the frame and the clock matter
};

}  // namespace routine_detail

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // False for a default or moved-from routine.
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineScheduler;
  friend struct routine_detail::ChildAccess;
  explicit Routine(CoroutineHandle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  CoroutineHandle handle_;
};

namespace routine_detail {

// Defined with the scheduler: register a wait, and ask whether the routine was stopped.
void Suspend(Entry& entry, std::coroutine_handle<Routine::promise_type> leaf, Wait wait);
bool Stopped(const Entry& entry) noexcept;

struct WaitAwaiter {
  Wait wait;
  Routine::promise_type* promise = nullptr;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> handle);
  void await_resume();
};

struct ChildAwaiter {
  Routine routine;
  Routine::promise_type* parent = nullptr;

  bool await_ready() const noexcept { return !routine; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> handle);
  void await_resume();
};

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> handle) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace routine_detail

struct Routine::promise_type {
  routine_detail::Entry* entry = nullptr;
  std::coroutine_handle<promise_type> parent;  // the routine waiting on this one
  Routine child;                               // the routine this one waits on; owned, so it dies with us
  std::exception_ptr error;                    // what escaped this routine's body
  std::exception_ptr resumeError;              // thrown by the wait condition, rethrown at the co_await

  Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  routine_detail::FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  routine_detail::WaitAwaiter await_transform(NextFrame) const { return {}; }
  routine_detail::WaitAwaiter await_transform(WaitSeconds wait) const {
    return {{routine_detail::Wait::Clock::Scaled, wait.seconds, {}}};
  }
  routine_detail::WaitAwaiter await_transform(WaitSecondsRealtime wait) const {
    return {{routine_detail::Wait::Clock::Unscaled, wait.seconds, {}}};
  }
  routine_detail::WaitAwaiter await_transform(WaitUntil wait) const {
    if (!wait.predicate) throw std::invalid_argument("WaitUntil needs a condition");
    return {{routine_detail::Wait::Clock::None, 0, std::move(wait.predicate)}};
  }
  routine_detail::WaitAwaiter await_transform(WaitWhile wait) const {
    if (!wait.predicate) throw std::invalid_argument("WaitWhile needs a condition");
    return {{routine_detail::Wait::Clock::None, 0, [predicate = std::move(wait.predicate)] { return !predicate(); }}};
  }
  // The waitable outlives the wait: it is the operand of the co_await expression.
  template <Waitable W>
  routine_detail::WaitAwaiter await_transform(const W& waitable) const {
    return {{routine_detail::Wait::Clock::None, 0, [&waitable] { return static_cast<bool>(waitable.isDone()); }}};
  }
  template <Waitable W>
  routine_detail::WaitAwaiter await_transform(const std::shared_ptr<W>& waitable) const {
    if (!waitable) throw std::invalid_argument("A routine cannot wait on a null waitable");
    return {{routine_detail::Wait::Clock::None, 0, [waitable] { return static_cast<bool>(waitable->isDone()); }}};
  }
  routine_detail::ChildAwaiter await_transform(Routine&& child) const { return {std::move(child)}; }
};

namespace routine_detail {

// Lets the awaiters reach a routine's coroutine without making it public.
struct ChildAccess {
  static Routine::CoroutineHandle Of(const Routine& routine) { return routine.handle_; }
};

inline void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) {
  promise = &handle.promise();
  Suspend(*promise->entry, handle, std::move(wait));
}

inline void WaitAwaiter::await_resume() {
  if (promise && promise->resumeError) std::rethrow_exception(std::exchange(promise->resumeError, {}));
}

inline std::coroutine_handle<> ChildAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) {
  parent = &handle.promise();
  const Routine::CoroutineHandle child = ChildAccess::Of(routine);
  parent->child = std::move(routine);
  // A stopped routine starts nothing more; it stays suspended until its frame goes.
  if (Stopped(*parent->entry)) return std::noop_coroutine();
  child.promise().entry = parent->entry;
  child.promise().parent = handle;
  return child;
}

inline void ChildAwaiter::await_resume() {
  if (!parent || !parent->child) return;
  const std::exception_ptr error = ChildAccess::Of(parent->child).promise().error;
  parent->child = Routine();
  if (error) std::rethrow_exception(error);
}

inline std::coroutine_handle<> FinalAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) noexcept {
  const Routine::promise_type& promise = handle.promise();
  if (promise.parent && !Stopped(*promise.entry)) return promise.parent;
  return std::noop_coroutine();
}

}  // namespace routine_detail

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; it ends when it finishes, is stopped, or its
  // owner is destroyed or no longer active-and-enabled. An owner that is not active-and-enabled
  // now refuses it with an error; the returned id then names no running routine. An empty
  // (moved-from) routine throws std::invalid_argument.
  RoutineId Start(Component& owner, Routine routine);
  // A routine of no component: it runs until it finishes or is stopped.
  RoutineId Start(Routine routine);

  // Safe from anywhere, the routine itself included.
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  std::size_t activeCount() const;

  // Resumes every routine whose wait is over. Called by the engine once per frame.
  void Step();

 private:
  RoutineId Launch(Handle<Component> owner, Routine routine);
  void Run(routine_detail::Entry& entry, std::coroutine_handle<> coroutine);
  routine_detail::Entry* Find(RoutineId id) const;
  // Frames are destroyed only while no routine code is on the stack.
  bool busy() const { return running_ > 0 || stepping_; }
  void Sweep();

  const Time& time_;
  std::vector<std::unique_ptr<routine_detail::Entry>> entries_;  // in id order
  std::uint64_t lastId_ = 0;
  int running_ = 0;
  bool stepping_ = false;
  bool closing_ = false;
};

}  // namespace orvo::engine
