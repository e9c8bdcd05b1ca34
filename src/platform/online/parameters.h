#pragma once
// The parameters of an analytics event or of a call to an outside service: named values in the
// order they were given, each name once.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orvo::online {

using ParameterValue = std::variant<std::string, std::int64_t, double, bool>;

// The value as text: a string as it is, numbers in their shortest exact form, flags as
// "true" / "false".
std::string ParameterText(const ParameterValue& value);

class Parameters {
 public:
  using Entry = std::pair<std::string, ParameterValue>;

  Parameters() = default;
  // A name given twice keeps its first place and its last value, as Set does.
  Parameters(std::initializer_list<Entry> entries);

  // Replaces the value of a name already there, in its place; appends a new one.
  void Set(std::string name, ParameterValue value);
  // Null when absent.
  const ParameterValue* Find(std::string_view name) const;

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  friend bool operator==(const Parameters&, const Parameters&) = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace orvo::online
