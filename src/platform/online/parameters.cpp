/*
 * Keeps named values in a vector, searched linearly, so insertion order survives and names stay
 * unique as long as additions go through Set.
 */
#include "platform/online/parameters.h"

#include <fmt/format.h>

namespace orvo::online {

std::string ParameterText(const ParameterValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

Parameters::Parameters(std::initializer_list<Entry> entries) {
  // Going through Set merges repeats: a=1, b=2, a=3 becomes a=3, b=2.
  for (const Entry& entry : entries) Set(entry.first, entry.second);
}

void Parameters::Set(std::string name, ParameterValue value) {
  for (Entry& entry : entries_) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(name), std::move(value));
}

const ParameterValue* Parameters::Find(std::string_view name) const {
  for (const Entry& entry : entries_)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

}  // namespace orvo::online
