#pragma once
// Reading and parsing content files, with every fault of the text (syntax, numbers too large,
// repeated keys, nesting too deep) turned into a load error that gives the line and column.
// Internal to the content library.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvo::content {

using Json = nlohmann::ordered_json;

// The whole file at `contentPath` inside `contentRoot`; a LoadError naming the path when the path
// is refused (its form, or links that lead out of the folder) or the file cannot be read.
std::string ReadContentFile(const std::filesystem::path& contentRoot, const std::string& contentPath);
// A file whose path was checked already; `file` names it in errors.
std::string ReadCheckedFile(const std::filesystem::path& path, const std::string& file);
Json ParseJson(const std::string& file, std::string_view text);
// A short rendering of a value for error messages, however large or deep the value.
std::string Describe(const Json& value);

// Why a JSON number does not fit the field it is read into, or nothing when it does.
std::optional<std::string> FloatRangeProblem(const Json& number);
std::optional<std::string> IntegerRangeProblem(const Json& integer, std::int64_t min, std::int64_t max);

}  // namespace orvo::content
