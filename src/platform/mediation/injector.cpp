/*
 * Stores one entry per interface type and resolves it to an object on request. Resolve returns a
 * stored value or current object at once, and otherwise runs the factory and keeps the result. One
 * clock numbers both bindings and finished objects, which gives the order of destruction and
 * reveals a rebinding during construction.
 */
#include "platform/mediation/injector.h"

#include <algorithm>

namespace orvo::mediation {

Injector::~Injector() {
  std::vector<Entry*> order;
  order.reserve(entries_.size());
  for (auto& [type, entry] : entries_) order.push_back(&entry);
  std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->order > b->order; });
  // Only the values are released; the entries stay, so a service's destructor can still look up
  // those that came before it. Entries never built have order 0 and come last, with nothing to
  // release.
  for (Entry* entry : order) entry->value.reset();
}

void Injector::Store(std::type_index type, std::string name, std::shared_ptr<void> value, Factory factory) {
  Entry entry{std::move(name), std::move(value), std::move(factory), {}, 0, ++clock_};
  // An instance exists from the moment it is bound; a type binding keeps order 0 until Resolve has
  // built it.
  if (entry.value) entry.order = entry.binding;
  // The replaced singleton may reach back into the injector from its destructor: let it go only
  // once the map is consistent again.
  std::shared_ptr<void> replaced;
  if (auto it = entries_.find(type); it != entries_.end()) {
    replaced = std::move(it->second.value);
    it->second = std::move(entry);
  } else {
    entries_.emplace(type, std::move(entry));
  }
}

void Injector::StoreCurrent(std::type_index type, std::string name, std::function<std::shared_ptr<void>()> current) {
  Store(type, std::move(name), nullptr, nullptr);
  entries_.at(type).current = std::move(current);
}

void Injector::Remove(std::type_index type) {
  auto it = entries_.find(type);
  if (it == entries_.end()) return;
  // Held until the entry is erased, so a destructor that reaches back into the injector finds the
  // type already unbound.
  const std::shared_ptr<void> removed = std::move(it->second.value);
  entries_.erase(it);
}

std::vector<std::string> Injector::boundNames() const {
  std::vector<const Entry*> order;
  order.reserve(entries_.size());
  for (const auto& [type, entry] : entries_) order.push_back(&entry);
  // Sorted by binding number, not by order, which would change with the first use of each service.
  std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->binding < b->binding; });
  std::vector<std::string> names;
  names.reserve(order.size());
  for (const Entry* entry : order) names.push_back(entry->name);
  return names;
}

std::shared_ptr<void> Injector::GetSharedByName(std::string_view name) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.second.name == name; });
  if (it == entries_.end()) throw InjectionError("No binding for `" + std::string(name) + "`");
  const std::type_index type = it->first;
  return Resolve(type, it->second.name);
}

// Only an unbound type or an absent current object gives null; a factory that fails or a circular
// dependency still throws.
std::shared_ptr<void> Injector::FindResolved(std::type_index type, const std::string& name) {
  const auto it = entries_.find(type);
  if (it == entries_.end()) return nullptr;
  // A value or a current object is handed out at once; only a type binding still to be built
  // goes the long way.
  if (it->second.value) return it->second.value;
  if (it->second.current) return it->second.current();
  return Resolve(type, name);
}

std::shared_ptr<void> Injector::Resolve(std::type_index type, const std::string& name) {
  auto it = entries_.find(type);
  if (it == entries_.end()) throw InjectionError("No binding for `" + name + "`");
  if (it->second.value) return it->second.value;
  if (it->second.current) return it->second.current();

  // If A needs B and B needs A, constructing_ holds A, B when A is asked for again, and the error
  // shows A -> B -> A. Types that led to the cycle without being in it are left out.
  const auto cycleStart =
      std::find_if(constructing_.begin(), constructing_.end(), [&](const auto& link) { return link.first == type; });
  if (cycleStart != constructing_.end()) {
    std::string chain;
    for (auto link = cycleStart; link != constructing_.end(); ++link) chain += "`" + link->second + "` -> ";
    throw InjectionError("Circular dependency while constructing `" + name + "`: " + chain + "`" + name + "`");
  }

  // Copied, because a rebinding during the call would replace the function while it runs.
  const Factory factory = it->second.factory;
  const std::uint64_t binding = it->second.binding;
  constructing_.emplace_back(type, name);
  // Pops on an exception too; otherwise the next Get of this type would be reported as circular.
  struct Pop {
    std::vector<std::pair<std::type_index, std::string>>& stack;
    ~Pop() { stack.pop_back(); }
  } pop{constructing_};
  std::shared_ptr<void> made = factory(*this);

  // The constructor may have bound more services (the map may have moved) or even rebound this
  // one; only the binding that asked gets the object.
  it = entries_.find(type);
  if (it != entries_.end() && it->second.binding == binding) {
    it->second.value = made;
    // Numbered after construction, so dependencies come lower: with B bound as 1 and A as 2, a B
    // that fetches A gives A order 3 and B order 4, and B is released first.
    it->second.order = ++clock_;
  }
  return made;
}

}  // namespace orvo::mediation
