#pragma once
// A callback the timer service can run later and cancel again. std::function cannot be compared,
// yet a caller cancels a pending callback by naming it again, so every TimerAction carries an
// identity beside its callable, and equality is identity alone:
//
//   TimerAction::Of(door, &Door::Close)        same object and same member function
//   TimerAction(this, kFinishTag, [this] {…})  same owner pointer and same tag
//   TimerAction([] {…})                        only itself and its copies
//
// Of() compares the member pointer as written, so name a method through the same class each time
// (`&Lamp::Toggle` and `&Spotlight::Toggle`, its override, are two identities on one spotlight).
// An action made with Of() keeps a plain pointer to its object: whoever schedules it cancels it
// (RemoveIfExists) before the object goes, or makes sure it runs first.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace orvo {

class TimerAction {
 public:
  // No callback; running it does nothing. All empty actions are equal.
  TimerAction() = default;

  // A callback known only by itself: equal to its copies and to nothing else.
  explicit TimerAction(std::function<void()> call)
      : call_(std::move(call)), token_(std::make_shared<const char>('\0')), target_(token_.get()), kind_(&typeid(Anonymous)) {}

  // A callback known by an owner and a tag the owner chooses (one per kind of callback it
  // schedules), so that the owner can cancel it without keeping the action.
  TimerAction(const void* owner, std::uint64_t tag, std::function<void()> call)
      : call_(std::move(call)), target_(owner), kind_(&typeid(OwnerTag)) {
    std::memcpy(key_.data(), &tag, sizeof tag);
  }

  // Calls `method` on `object`: equal to every action made from the same object and method.
  template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> && std::invocable<Method, T&>
  static TimerAction Of(T& object, Method method) {
    static_assert(sizeof(Method) <= kKeySize, "member function pointer larger than the identity key");
    TimerAction action;
    action.call_ = [&object, method] { std::invoke(method, object); };
    action.target_ = std::addressof(object);
    action.kind_ = &typeid(Method);
    std::memcpy(action.key_.data(), &method, sizeof method);
    action.sameKey_ = &SameMethod<Method>;
    return action;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  void operator()() const {
    if (call_) call_();
  }

  friend bool operator==(const TimerAction& a, const TimerAction& b) {
    if (a.target_ != b.target_) return false;
    if (a.kind_ == nullptr || b.kind_ == nullptr) return a.kind_ == b.kind_;
    if (*a.kind_ != *b.kind_) return false;
    return a.sameKey_ ? a.sameKey_(a.key_.data(), b.key_.data()) : a.key_ == b.key_;
  }

 private:
  struct Anonymous {};
  struct OwnerTag {};
  static constexpr std::size_t kKeySize = 32;

  // Member pointers are compared as values, never as bytes.
  template <class Method>
  static bool SameMethod(const unsigned char* a, const unsigned char* b) {
    Method ma;
    Method mb;
    std::memcpy(&ma, a, sizeof ma);
    std::memcpy(&mb, b, sizeof mb);
    return ma == mb;
  }

  std::function<void()> call_;
  std::shared_ptr<const char> token_;  // gives an anonymous action an address of its own
  const void* target_ = nullptr;
  const std::type_info* kind_ = nullptr;  // what key_ holds
  std::array<unsigned char, kKeySize> key_{};
  bool (*sameKey_)(const unsigned char*, const unsigned char*) = nullptr;
};

}  // namespace orvo
