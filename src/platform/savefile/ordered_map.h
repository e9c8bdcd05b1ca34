#pragma once
// A map from names to values that keeps the order in which names were first set. The save profile
// keeps its records, and each record its entries, in written order, so that a file reads the way the
// game wrote it and two saves of the same state are the same bytes.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvo::savefile {

template <class Value>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, Value>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedMap() = default;
  // A name given twice keeps its first place and its last value, as Set does.
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Set(entry.first, entry.second);
  }

  // Replaces the value of a name in its place, or appends the name.
  void Set(std::string_view name, Value value) {
    if (Value* found = Find(name)) {
      *found = std::move(value);
      return;
    }
    index_.emplace(std::string(name), entries_.size());
    entries_.emplace_back(std::string(name), std::move(value));
  }

  // Appends a name that must not be there yet; false (and nothing changed) when it is.
  bool Add(std::string name, Value value) {
    if (!index_.emplace(name, entries_.size()).second) return false;
    entries_.emplace_back(std::move(name), std::move(value));
    return true;
  }

  const Value* Find(std::string_view name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  Value* Find(std::string_view name) {
    return const_cast<Value*>(static_cast<const OrderedMap&>(*this).Find(name));
  }
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

  // Throws std::out_of_range naming the missing name.
  const Value& At(std::string_view name) const {
    if (const Value* found = Find(name)) return *found;
    throw std::out_of_range("No entry `" + std::string(name) + "`");
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Equal maps hold the same names with the same values in the same order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<Entry> entries_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // Looked up by name on every Set, so that records of thousands of entries stay linear to build.
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
};

// A record of a profile: what one key holds.
using StringMap = OrderedMap<std::string>;
// Every key of a profile with its record, in file order; also the keys one durable write stores.
using ProfileRecords = OrderedMap<StringMap>;

}  // namespace orvo::savefile
