#pragma once
// A hash of the whole game state, for checking that a replayed play ends where the recorded one
// did. Each part of the state (variables, remembered ids, open scenes, and whatever later
// subsystems keep: inventory, remembered states, the player's position) registers a part that
// feeds its contents to a hasher, and a one-line summary for the developer console. Parts are
// hashed in the order of their names, so the hash does not depend on who registered first.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace orvo::engine {

// 64-bit FNV-1a over what it is fed, each value framed so that ("ab", "c") and ("a", "bc") differ.
class StateHasher {
 public:
  void Add(std::string_view text);
  void Add(std::int64_t number);
  void Add(bool flag) { Add(static_cast<std::int64_t>(flag ? 1 : 0)); }
  std::uint64_t value() const { return hash_; }

 private:
  void Bytes(const void* data, std::size_t size);
  std::uint64_t hash_ = 14695981039346656037ull;
};

class StateParts {
 public:
  struct Part {
    std::string name;
    std::function<void(StateHasher&)> hash;
    std::function<std::string()> summary;  // may be empty
  };
  // The id removes the part again; the part must not outlive what it reads.
  SubscriptionId Add(Part part);
  void Remove(SubscriptionId id);

  std::uint64_t Hash() const;
  // (name, summary) of every part with a summary, by name.
  std::vector<std::pair<std::string, std::string>> Summaries() const;
  std::vector<std::string> Names() const;

  // 16 lowercase hex digits.
  static std::string Hex(std::uint64_t hash);

 private:
  std::vector<std::pair<SubscriptionId, Part>> Sorted() const;
  std::vector<std::pair<SubscriptionId, Part>> parts_;
  SubscriptionId lastId_ = 0;
};

}  // namespace orvo::engine
