/*
 * Finds declared methods by component name, then by method name, and lists the known names for
 * error messages. Each target sits behind its own pointer, so references to it hold while others
 * are added. Its entries sit in a vector, so pointers from MethodTarget::Find may dangle once
 * another method is declared on it.
 */
#include "content/method_registry.h"

#include <algorithm>

namespace orvo::content {

std::string_view DescribeArgument(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None: return "no argument";
    case ArgumentKind::Bool: return "a bool argument (true or false)";
    case ArgumentKind::Int: return "a whole-number argument";
    case ArgumentKind::Float: return "a number argument";
    case ArgumentKind::String: return "a text argument";
  }
  return "an unknown argument";
}

const MethodEntry* MethodTarget::Find(std::string_view method) const {
  const auto it = std::find_if(methods.begin(), methods.end(), [&](const MethodEntry& m) { return m.name == method; });
  return it == methods.end() ? nullptr : &*it;
}

std::string MethodTarget::MethodNames() const {
  std::string names;
  for (const MethodEntry& m : methods) names += (names.empty() ? "" : ", ") + m.name;
  return names;
}

const MethodTarget* MethodRegistry::Find(std::string_view component) const {
  const auto it = targets_.find(component);
  return it == targets_.end() ? nullptr : it->second.get();
}

std::string MethodRegistry::TargetNames() const {
  std::string names;
  for (const auto& [name, target] : targets_) names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? "none" : names;
}

MethodTarget& MethodRegistry::Target(
    std::string name, std::type_index type,
    std::function<std::function<engine::EngineObject*()>(FieldReader&, std::string_view)> read) {
  // Declaring the same type again extends the existing target and drops the new `read`; another
  // type under that name throws.
  if (const auto it = targets_.find(name); it != targets_.end()) {
    if (it->second->type != type)
      throw std::invalid_argument("Methods of two types are declared under the name `" + name + "`");
    return *it->second;
  }
  // The name is copied here because it is moved into the map as the key below, and `made` is taken
  // before the pointer moves.
  auto target = std::make_unique<MethodTarget>(MethodTarget{name, type, std::move(read), {}});
  MethodTarget& made = *target;
  targets_.emplace(std::move(name), std::move(target));
  return made;
}

}  // namespace orvo::content
