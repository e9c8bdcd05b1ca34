#include "content/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/load_error.h"

namespace orvo::content {

std::string ReadContentFile(const std::filesystem::path& path, const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw LoadError(file, "", "", "the file does not exist");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw LoadError(file, "", "", "the file cannot be read");
  return text.str();
}

Json ParseJson(const std::string& file, std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // `byte` counts from 1 and points at the last character read.
    const std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    const std::string_view before = text.substr(0, at);
    const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const int column = static_cast<int>(lineStart == std::string_view::npos ? at + 1 : at - lineStart);
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: …";
    // only what follows the place is kept.
    std::string problem = e.what();
    const std::size_t place = problem.find("parse error");
    const std::size_t colon = place == std::string::npos ? std::string::npos : problem.find(": ", place);
    if (colon != std::string::npos) problem.erase(0, colon + 2);
    throw LoadError::Syntax(file, line, column, "invalid JSON: " + problem);
  }
}

std::string Describe(const Json& value) {
  std::string text = value.dump();
  constexpr std::size_t kLimit = 60;
  if (text.size() > kLimit) text = text.substr(0, kLimit - 3) + "...";
  return text;
}

}  // namespace orvo::content
