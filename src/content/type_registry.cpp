/*
 * Holds the content types by name and by class, and answers which record types fit a field. Add
 * checks an entry fully before storing it, then indexes it by name and class. Entries live behind
 * their own pointers, so those handed out stay good as more types are added. Answers about fitting
 * records are cached until the next Add.
 */
#include "content/type_registry.h"

#include "content/method_registry.h"

#include <algorithm>

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orvo::content {

namespace {
// Gives a class name fit for messages, or the raw type name if it cannot be demangled.
std::string ClassName(const std::type_index& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // Namespaces go; template arguments (rare in content types) are kept whole.
  const std::size_t end = name.find('<');
  // Searching back from the first "<" leaves the arguments alone: "a::B<c::D>" becomes "B<c::D>".
  // Without one, the search starts at the end.
  const std::size_t colons = name.rfind("::", end);
  if (colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}
}  // namespace

TypeRegistry::TypeRegistry() : methods_(std::make_unique<MethodRegistry>()) {}
TypeRegistry::~TypeRegistry() = default;

void TypeRegistry::Add(TypeEntry entry) {
  if (entry.name.empty()) throw std::invalid_argument("A content type needs a name");
  if (byName_.contains(entry.name))
    throw std::invalid_argument("The content type `" + entry.name + "` is registered twice");
  // Parsing without exceptions turns broken JSON into a discarded value, which is no object
  // either, so one test refuses both.
  const auto example = nlohmann::json::parse(entry.minimalExample, nullptr, false);
  if (!example.is_object())
    throw std::invalid_argument("The minimal example of `" + entry.name + "` is not a JSON object");
  // The new type may fit kinds that were already answered for.
  fitting_.clear();
  entries_.push_back(std::make_unique<TypeEntry>(std::move(entry)));
  const TypeEntry* added = entries_.back().get();
  byName_.emplace(added->name, added);
  // A class registered under two names keeps its first for messages.
  byType_.emplace(added->type, added);
}

// The type must be registered first. A second call replaces the earlier neighbours.
void TypeRegistry::MinimalNeighbours(std::string_view name, std::string objects) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [name](const auto& e) { return e->name == name; });
  if (it == entries_.end()) throw std::invalid_argument("No content type `" + std::string(name) + "` is registered");
  if (!nlohmann::json::parse(objects, nullptr, false).is_array())
    throw std::invalid_argument("The minimal neighbours of `" + std::string(name) + "` are not a JSON array");
  (*it)->minimalNeighbours = std::move(objects);
}

// Searches the entries instead of byType_, which keeps one entry per class whatever its kind.
TypeEntry& TypeRegistry::RecordEntry(std::type_index type) {
  for (const auto& entry : entries_)
    if (entry->type == type && entry->kind == TypeKind::Record) return *entry;
  throw std::invalid_argument("`" + ClassName(type) + "` is no registered record type, so it cannot be extended");
}

const TypeEntry* TypeRegistry::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// Fit is tested on a real object: one sample of each record type is made, shown to `matches` and
// dropped. The result is in registration order.
std::vector<const TypeEntry*> TypeRegistry::RecordTypesFitting(const RecordType& expected) const {
  if (const auto it = fitting_.find(expected.type); it != fitting_.end()) return it->second;
  std::vector<const TypeEntry*> fitting;
  for (const auto& entry : entries_) {
    if (entry->kind != TypeKind::Record) continue;
    const std::unique_ptr<content::Record> sample = entry->makeRecord();
    if (expected.matches(*sample)) fitting.push_back(entry.get());
  }
  return fitting_.emplace(expected.type, std::move(fitting)).first->second;
}

std::vector<const TypeEntry*> TypeRegistry::types() const {
  std::vector<const TypeEntry*> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.get());
  return out;
}

// A class that is not registered, such as a base that fields ask for, goes by its class name.
std::string TypeRegistry::NameOf(std::type_index type) const {
  const auto it = byType_.find(type);
  return it == byType_.end() ? ClassName(type) : it->second->name;
}

}  // namespace orvo::content
