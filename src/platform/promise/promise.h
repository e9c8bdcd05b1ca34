#pragma once
// One-shot completions for the single game thread.
//
// - A Promise is a cheap copyable handle to shared state and is never empty: copies (and moved-from
//   handles) observe the same promise. It is Pending until it settles exactly once, Resolved (with a
//   value for Promise<T>) or Rejected (with a non-null std::exception_ptr).
// - Continuations run synchronously inside Resolve/Reject, in the order they were attached; one
//   attached to a settled promise runs at once. A settled promise drops its continuations after
//   running them, so a continuation that captures its own promise keeps it alive only while pending.
// - Then/Catch/Finally return a new promise. A continuation that throws rejects that promise; a
//   continuation that returns a Promise<U> makes it follow that promise. A rejection skips links
//   without a rejection handler and travels to the end of the chain.
// - Finally handles the rejection: its promise resolves once fn has run, unless fn throws.
// - Unhandled rejections: a promise rejected while nothing is attached to it reports its error to
//   the handlers of Promises. With a chain built beforehand that is the leaf, once. A promise that
//   is already rejected when created (Rejected) or before anything is attached reports at that
//   moment, even if a Catch is attached right afterwards; the same error then travelling down a
//   chain attached later is not reported a second time. Done() without a rejection handler reports
//   a rejection that reaches it.
// - All/Race observe every input, so a rejection of an input after the result settled is ignored.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvo {

enum class PromiseState { Pending, Resolved, Rejected };

std::string_view PromiseStateName(PromiseState state);

// The process-wide hook for rejections that nobody handles.
class Promises {
 public:
  struct HandlerId {
    std::uint64_t value = 0;
    friend bool operator==(HandlerId, HandlerId) = default;
  };
  using RejectionHandler = std::function<void(std::exception_ptr)>;

  // An empty handler is std::invalid_argument.
  static HandlerId AddUnhandledRejectionHandler(RejectionHandler handler);
  // False when the id is not (or no longer) registered.
  static bool RemoveUnhandledRejectionHandler(HandlerId id);
  // Calls every handler in the order added. A handler that throws is logged as an error and the
  // others still run, so reporting never throws into the code that rejected.
  static void ReportUnhandledRejection(const std::exception_ptr& error);
};

template <class T = void>
class Promise;

namespace detail {

struct NoValue {};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, NoValue, T>;

template <class T>
struct Core {
  PromiseState state = PromiseState::Pending;
  std::optional<Stored<T>> value;
  std::exception_ptr error;
  // Set once this rejection has gone to the hook, so that it is not reported again downstream.
  bool reported = false;
  std::vector<std::function<void(const Core&)>> continuations;
};

template <class R>
struct Flatten {
  using type = R;
};
template <class U>
struct Flatten<Promise<U>> {
  using type = U;
};
template <class R>
inline constexpr bool kIsPromise = false;
template <class U>
inline constexpr bool kIsPromise<Promise<U>> = true;

// What a continuation of Promise<T> returns, given what it is called with.
template <class F, class T>
struct ResolvedResult {
  using type = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
};
template <class F>
struct ResolvedResult<F, void> {
  using type = std::remove_cvref_t<std::invoke_result_t<F&>>;
};
template <class F>
using RejectedResult = std::remove_cvref_t<std::invoke_result_t<F&, const std::exception_ptr&>>;

template <class F, class T>
using ThenType = typename Flatten<typename ResolvedResult<F, T>::type>::type;

template <class T, class F>
decltype(auto) InvokeWithValue(F& f, const Core<T>& core) {
  if constexpr (std::is_void_v<T>) {
    return std::invoke(f);
  } else {
    return std::invoke(f, *core.value);
  }
}

[[noreturn]] void ThrowAlreadySettled(std::string_view verb, std::string_view participle,
                                      PromiseState state);
[[noreturn]] void ThrowNullRejection();
[[noreturn]] void ThrowValueNotReady(PromiseState state);
std::exception_ptr SelfFollowError();
[[noreturn]] void ThrowEmptyRace();

}  // namespace detail

template <class T>
class Promise {
 public:
  using ValueType = T;
  using Value = detail::Stored<T>;

  Promise() : core_(std::make_shared<detail::Core<T>>()) {}
  // Copy only: a moved-from handle must still name its promise.
  Promise(const Promise&) = default;
  Promise& operator=(const Promise&) = default;
  ~Promise() = default;

  static Promise Resolved() requires std::is_void_v<T>;
  static Promise Resolved(Value value) requires(!std::is_void_v<T>);
  static Promise Rejected(std::exception_ptr error);
  template <class E>
    requires std::derived_from<E, std::exception>
  static Promise Rejected(const E& error) { return Rejected(std::make_exception_ptr(error)); }

  PromiseState State() const { return core_->state; }
  // Null unless rejected.
  std::exception_ptr Error() const { return core_->error; }
  const Value& Get() const requires(!std::is_void_v<T>);

  // Each throws std::logic_error when the promise is already settled or the error is null.
  void Resolve() requires std::is_void_v<T>;
  void Resolve(Value value) requires(!std::is_void_v<T>);
  void Reject(std::exception_ptr error);
  // The error is copied as its static type E.
  template <class E>
    requires std::derived_from<E, std::exception>
  void Reject(const E& error) { Reject(std::make_exception_ptr(error)); }

  // False, with nothing changed, when the promise is already settled. A null error still throws.
  bool TryResolve() requires std::is_void_v<T>;
  bool TryResolve(Value value) requires(!std::is_void_v<T>);
  bool TryReject(std::exception_ptr error);
  template <class E>
    requires std::derived_from<E, std::exception>
  bool TryReject(const E& error) { return TryReject(std::make_exception_ptr(error)); }

  // onResolved takes the value (nothing for Promise<void>) and returns void, a U or a Promise<U>;
  // the result is Promise<void>, Promise<U> and Promise<U> respectively.
  template <class OnResolved>
  Promise<detail::ThenType<OnResolved, T>> Then(OnResolved onResolved) const;
  // onRejected takes the std::exception_ptr and must produce the same type as onResolved.
  template <class OnResolved, class OnRejected>
  Promise<detail::ThenType<OnResolved, T>> Then(OnResolved onResolved, OnRejected onRejected) const;
  // onRejected returns void or Promise<void>; a resolved value is dropped.
  template <class OnRejected>
  Promise<void> Catch(OnRejected onRejected) const;
  // fn takes nothing and returns void or Promise<void>.
  template <class Fn>
  Promise<void> Finally(Fn fn) const;

  // Ends a chain. Without onRejected, a rejection that arrives here (or a throw of onResolved) goes
  // to the unhandled-rejection hook; so does a throw of onRejected.
  void Done() const;
  template <class OnResolved>
  void Done(OnResolved onResolved) const;
  template <class OnResolved, class OnRejected>
  void Done(OnResolved onResolved, OnRejected onRejected) const;

  // Resolves once every input resolved (at once for none); rejects with the first rejection.
  static Promise<void> All(std::vector<Promise<void>> promises) requires std::is_void_v<T>;
  // Settles like the first input that settles. An empty list throws std::invalid_argument: the
  // race could never settle.
  static Promise<void> Race(std::vector<Promise<void>> promises) requires std::is_void_v<T>;

  // Same promise, not same outcome.
  friend bool operator==(const Promise& a, const Promise& b) { return a.core_ == b.core_; }

 private:
  template <class>
  friend class Promise;
  using Core = detail::Core<T>;
  using Continuation = std::function<void(const Core&)>;

  void Attach(Continuation continuation) const;
  // The settling itself, once the state was checked.
  void Fulfil(std::optional<Value> value);
  void Fail(std::exception_ptr error, bool alreadyReported);
  // Takes over the outcome of a settled core of the same type.
  void SettleLike(const Core& source);
  // Settles with the outcome of fn: its return (a value, nothing, or a promise to follow) or its throw.
  template <class Fn>
  void SettleFrom(Fn&& fn);

  std::shared_ptr<Core> core_;
};

// ---- implementation ----

template <class T>
Promise<T> Promise<T>::Resolved() requires std::is_void_v<T> {
  Promise promise;
  promise.Resolve();
  return promise;
}

template <class T>
Promise<T> Promise<T>::Resolved(Value value) requires(!std::is_void_v<T>) {
  Promise promise;
  promise.Resolve(std::move(value));
  return promise;
}

template <class T>
Promise<T> Promise<T>::Rejected(std::exception_ptr error) {
  Promise promise;
  promise.Reject(std::move(error));
  return promise;
}

template <class T>
auto Promise<T>::Get() const -> const Value& requires(!std::is_void_v<T>) {
  if (core_->state != PromiseState::Resolved) detail::ThrowValueNotReady(core_->state);
  return *core_->value;
}

template <class T>
void Promise<T>::Resolve() requires std::is_void_v<T> {
  if (!TryResolve()) detail::ThrowAlreadySettled("resolve", "resolved", core_->state);
}

template <class T>
void Promise<T>::Resolve(Value value) requires(!std::is_void_v<T>) {
  if (!TryResolve(std::move(value))) detail::ThrowAlreadySettled("resolve", "resolved", core_->state);
}

template <class T>
void Promise<T>::Reject(std::exception_ptr error) {
  if (!TryReject(std::move(error))) detail::ThrowAlreadySettled("reject", "rejected", core_->state);
}

template <class T>
bool Promise<T>::TryResolve() requires std::is_void_v<T> {
  if (core_->state != PromiseState::Pending) return false;
  Fulfil(detail::NoValue{});
  return true;
}

template <class T>
bool Promise<T>::TryResolve(Value value) requires(!std::is_void_v<T>) {
  if (core_->state != PromiseState::Pending) return false;
  Fulfil(std::move(value));
  return true;
}

template <class T>
bool Promise<T>::TryReject(std::exception_ptr error) {
  if (!error) detail::ThrowNullRejection();
  if (core_->state != PromiseState::Pending) return false;
  Fail(std::move(error), false);
  return true;
}

template <class T>
void Promise<T>::Fulfil(std::optional<Value> value) {
  // A continuation may destroy the handle this was called on (an owner clearing its promise), so
  // everything below works on a local reference to the state.
  const std::shared_ptr<Core> core = core_;
  core->value = std::move(value);
  core->state = PromiseState::Resolved;
  for (const Continuation& continuation : std::exchange(core->continuations, {})) continuation(*core);
}

template <class T>
void Promise<T>::Fail(std::exception_ptr error, bool alreadyReported) {
  const std::shared_ptr<Core> core = core_;
  core->error = std::move(error);
  core->state = PromiseState::Rejected;
  core->reported = alreadyReported;
  if (core->continuations.empty() && !core->reported) {
    core->reported = true;
    Promises::ReportUnhandledRejection(core->error);
  }
  for (const Continuation& continuation : std::exchange(core->continuations, {})) continuation(*core);
}

template <class T>
void Promise<T>::Attach(Continuation continuation) const {
  if (core_->state == PromiseState::Pending) {
    core_->continuations.push_back(std::move(continuation));
    return;
  }
  const std::shared_ptr<Core> core = core_;
  continuation(*core);
}

template <class T>
void Promise<T>::SettleLike(const Core& source) {
  if (source.state == PromiseState::Rejected) {
    Fail(source.error, source.reported);
  } else {
    Fulfil(source.value);
  }
}

template <class T>
template <class Fn>
void Promise<T>::SettleFrom(Fn&& fn) {
  using R = std::remove_cvref_t<std::invoke_result_t<Fn&>>;
  // Run fn inside the try and settle outside it: a throw from a downstream continuation must not
  // be taken for a throw of fn.
  std::exception_ptr thrown;
  std::optional<std::conditional_t<std::is_void_v<R>, detail::NoValue, R>> result;
  try {
    if constexpr (std::is_void_v<R>) {
      std::invoke(fn);
      result.emplace();
    } else {
      result.emplace(std::invoke(fn));
    }
  } catch (...) {
    thrown = std::current_exception();
  }
  if (thrown) {
    Fail(std::move(thrown), false);
  } else if constexpr (detail::kIsPromise<R>) {
    if (*result == *this) {
      Fail(detail::SelfFollowError(), false);
      return;
    }
    result->Attach([self = *this](const Core& source) mutable { self.SettleLike(source); });
  } else if constexpr (std::is_void_v<R>) {
    Fulfil(detail::NoValue{});
  } else {
    Fulfil(std::move(*result));
  }
}

template <class T>
template <class OnResolved>
Promise<detail::ThenType<OnResolved, T>> Promise<T>::Then(OnResolved onResolved) const {
  Promise<detail::ThenType<OnResolved, T>> child;
  Attach([child, onResolved = std::move(onResolved)](const Core& core) mutable {
    if (core.state == PromiseState::Rejected) {
      child.Fail(core.error, core.reported);
    } else {
      child.SettleFrom([&] { return detail::InvokeWithValue<T>(onResolved, core); });
    }
  });
  return child;
}

template <class T>
template <class OnResolved, class OnRejected>
Promise<detail::ThenType<OnResolved, T>> Promise<T>::Then(OnResolved onResolved,
                                                          OnRejected onRejected) const {
  using U = detail::ThenType<OnResolved, T>;
  static_assert(std::is_same_v<typename detail::Flatten<detail::RejectedResult<OnRejected>>::type, U>,
                "onRejected must produce the same type as onResolved");
  Promise<U> child;
  Attach([child, onResolved = std::move(onResolved), onRejected = std::move(onRejected)](
             const Core& core) mutable {
    if (core.state == PromiseState::Rejected) {
      child.SettleFrom([&] { return std::invoke(onRejected, core.error); });
    } else {
      child.SettleFrom([&] { return detail::InvokeWithValue<T>(onResolved, core); });
    }
  });
  return child;
}

template <class T>
template <class OnRejected>
Promise<void> Promise<T>::Catch(OnRejected onRejected) const {
  static_assert(std::is_void_v<typename detail::Flatten<detail::RejectedResult<OnRejected>>::type>,
                "Catch's handler must return void or Promise<void>");
  if constexpr (std::is_void_v<T>) {
    return Then([] {}, std::move(onRejected));
  } else {
    return Then([](const Value&) {}, std::move(onRejected));
  }
}

template <class T>
template <class Fn>
Promise<void> Promise<T>::Finally(Fn fn) const {
  using R = std::remove_cvref_t<std::invoke_result_t<Fn&>>;
  static_assert(std::is_void_v<typename detail::Flatten<R>::type>,
                "Finally's function must return void or Promise<void>");
  Promise<void> child;
  Attach([child, fn = std::move(fn)](const Core&) mutable { child.SettleFrom(fn); });
  return child;
}

template <class T>
void Promise<T>::Done() const {
  Attach([](const Core& core) {
    if (core.state == PromiseState::Rejected && !core.reported) {
      Promises::ReportUnhandledRejection(core.error);
    }
  });
}

template <class T>
template <class OnResolved>
void Promise<T>::Done(OnResolved onResolved) const {
  Attach([onResolved = std::move(onResolved)](const Core& core) mutable {
    if (core.state == PromiseState::Rejected) {
      if (!core.reported) Promises::ReportUnhandledRejection(core.error);
      return;
    }
    std::exception_ptr thrown;
    try {
      detail::InvokeWithValue<T>(onResolved, core);
    } catch (...) {
      thrown = std::current_exception();
    }
    if (thrown) Promises::ReportUnhandledRejection(thrown);
  });
}

template <class T>
template <class OnResolved, class OnRejected>
void Promise<T>::Done(OnResolved onResolved, OnRejected onRejected) const {
  Attach([onResolved = std::move(onResolved), onRejected = std::move(onRejected)](
             const Core& core) mutable {
    std::exception_ptr thrown;
    try {
      if (core.state == PromiseState::Rejected) {
        std::invoke(onRejected, core.error);
      } else {
        detail::InvokeWithValue<T>(onResolved, core);
      }
    } catch (...) {
      thrown = std::current_exception();
    }
    if (thrown) Promises::ReportUnhandledRejection(thrown);
  });
}

template <class T>
Promise<void> Promise<T>::All(std::vector<Promise<void>> promises) requires std::is_void_v<T> {
  Promise<void> all;
  if (promises.empty()) {
    all.Resolve();
    return all;
  }
  const auto remaining = std::make_shared<std::size_t>(promises.size());
  for (const Promise<void>& promise : promises) {
    promise.Attach([all, remaining](const detail::Core<void>& core) mutable {
      if (all.State() != PromiseState::Pending) return;
      if (core.state == PromiseState::Rejected) {
        all.Fail(core.error, core.reported);
      } else if (--*remaining == 0) {
        all.Fulfil(detail::NoValue{});
      }
    });
  }
  return all;
}

template <class T>
Promise<void> Promise<T>::Race(std::vector<Promise<void>> promises) requires std::is_void_v<T> {
  if (promises.empty()) detail::ThrowEmptyRace();
  Promise<void> race;
  for (const Promise<void>& promise : promises) {
    promise.Attach([race](const detail::Core<void>& core) mutable {
      if (race.State() == PromiseState::Pending) race.SettleLike(core);
    });
  }
  return race;
}

}  // namespace orvo
