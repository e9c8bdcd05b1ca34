#pragma once
// Text tests shared by the loader and the game, as authored content means them.
#include <string_view>

namespace orvo::content {

// Empty or only white space: an id, a path or a name that was left out.
inline bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

}  // namespace orvo::content
