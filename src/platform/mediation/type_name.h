#pragma once
// Readable type names for errors and logs. typeid names are mangled on g++ and clang++ alike.
#include <string>
#include <string_view>
#include <typeinfo>

namespace orvo::mediation {

// "orvo::mediation::Dispatcher" for the mangled name of that type; the input unchanged when it
// cannot be demangled.
std::string Demangle(const char* mangled);

// The same name with every namespace and class qualifier dropped, template arguments included:
// "orvo::game::Box<orvo::game::Item>" gives "Box<Item>".
std::string WithoutNamespaces(std::string_view name);

// Worked out once per type: injection asks for the name of every type it resolves.
template <class T>
const std::string& TypeName() {
  static const std::string name = Demangle(typeid(T).name());
  return name;
}

inline std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

template <class T>
std::string ShortTypeName() {
  return WithoutNamespaces(TypeName<T>());
}

}  // namespace orvo::mediation
