#include "content/json_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "content/load_error.h"
#include "platform/engine/content_path.h"
#include "platform/engine/json_text.h"

namespace orvo::content {

std::string ReadContentFile(const std::filesystem::path& contentRoot, const std::string& contentPath) {
  if (auto problem = engine::ContentPathProblem(contentRoot, contentPath))
    throw LoadError(contentPath, "", "", "the path is refused: " + *problem);
  return ReadCheckedFile(contentRoot / contentPath, contentPath);
}

std::string ReadCheckedFile(const std::filesystem::path& path, const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw LoadError(file, "", "", "the file does not exist");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(file, "", "", "the file cannot be read");
  // Read at once into a text of the file's size: a scene of a megabyte is read without the text
  // growing and being copied on the way.
  std::string text;
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size > 0) {
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  // Whatever the size did not tell: all of it when there was none, the rest of a file that grew.
  if (in) {
    std::ostringstream rest;
    rest << in.rdbuf();
    text += rest.str();
  }
  if (in.bad()) throw LoadError(file, "", "", "the file cannot be read");
  return text;
}

Json ParseJson(const std::string& file, std::string_view text) {
  try {
    return engine::ParseJsonText<Json>(text);
  } catch (const engine::JsonTextError& e) {
    const bool grammar = e.kind() == engine::JsonTextError::Kind::Syntax;
    throw LoadError::Syntax(file, e.line(), e.column(), grammar ? "invalid JSON: " + e.problem() : e.problem());
  }
}

std::string Describe(const Json& value) { return engine::JsonExcerpt(value, 60); }

std::optional<std::string> FloatRangeProblem(const Json& number) {
  // Narrowing a double beyond the float range is undefined, and an infinity is no position.
  if (std::fabs(number.get<double>()) <= std::numeric_limits<float>::max()) return std::nullopt;
  return "the number " + Describe(number) + " does not fit a float (at most 3.4028235e+38 either way)";
}

std::optional<std::string> IntegerRangeProblem(const Json& integer, std::int64_t min, std::int64_t max) {
  const bool fits = integer.is_number_unsigned()
                        ? integer.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::max<std::int64_t>(max, 0))
                        : integer.get<std::int64_t>() >= min && integer.get<std::int64_t>() <= max;
  if (fits) return std::nullopt;
  return "the integer " + Describe(integer) + " is out of range (" + std::to_string(min) + " to " +
         std::to_string(max) + ")";
}

}  // namespace orvo::content
