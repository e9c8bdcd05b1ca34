#pragma once
// One table of names per enumeration, serving both the text form the game prints and the reading of
// the enumeration from content (by name or by number).
#include <charconv>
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

// Reads a value by its name or by its number, as typed on a console line; false (and `out` left
// alone) for a text that is neither a name of the table nor the number of one.
template <class E>
bool ParseEnumText(std::span<const EnumName<E>> names, std::string_view text, E& out) {
  for (const EnumName<E>& n : names) {
    if (n.name == text) {
      out = n.value;
      return true;
    }
  }
  std::underlying_type_t<E> number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  for (const EnumName<E>& n : names) {
    if (static_cast<std::underlying_type_t<E>>(n.value) == number) {
      out = n.value;
      return true;
    }
  }
  return false;
}

}  // namespace orvo::content
