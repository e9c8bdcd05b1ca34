#pragma once
// One table of names per enumeration, serving both the text form the game prints and the reading of
// the enumeration from content (by name or by number).
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace orvo::content {

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

// The value's name in the table; a value without one prints as its number, so a record from newer
// content still logs something readable.
template <class E>
std::string EnumText(std::span<const EnumName<E>> names, E value) {
  for (const EnumName<E>& n : names)
    if (n.value == value) return std::string(n.name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace orvo::content
