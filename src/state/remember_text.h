#pragma once
// Cutting the remembered state strings into their fields.
#include <string_view>
#include <vector>

namespace orvo {

// Every piece between separators, empty ones included: "a|b|" gives "a", "b", "".
inline std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator, begin)) {
    parts.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  parts.push_back(text.substr(begin));
  return parts;
}

}  // namespace orvo
