#pragma once
// Reading and parsing content files, with syntax errors turned into load errors that give the
// line and column. Internal to the content library.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace orvo::content {

using Json = nlohmann::ordered_json;

// The whole file; a LoadError naming `file` when it cannot be read.
std::string ReadContentFile(const std::filesystem::path& path, const std::string& file);
Json ParseJson(const std::string& file, std::string_view text);
// A short rendering of a value for error messages.
std::string Describe(const Json& value);

}  // namespace orvo::content
