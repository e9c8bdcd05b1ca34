#pragma once
// Checks on captured log lines: that some lines come in a given order, and how often one comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace orvo::test {

// Each of `expected` appears in `lines`, in this order (other lines may come between).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected) {
  std::size_t at = 0;
  for (const std::string& line : expected) {
    while (at < lines.size() && lines[at] != line) ++at;
    if (at == lines.size()) {
      std::string all;
      for (const std::string& l : lines) all += "\n  " + l;
      return ::testing::AssertionFailure() << "missing, or out of order: \"" << line << "\"; the log:" << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

inline std::size_t CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace orvo::test
