#pragma once
// What the content targets share: a copy of the sample game in a temporary folder of the process
// (made on first use, removed at exit), into which a target writes the fuzzed file before loading
// it the way the game does, so that its references find real scenes, records and templates.
#include <filesystem>
#include <string>
#include <string_view>

#include "content/type_registry.h"

namespace orvo::fuzz {

// The copy's root.
const std::filesystem::path& ContentCopy();
// Writes `bytes` to a content path of the copy, making its folders.
void WriteContent(const std::string& contentPath, std::string_view bytes);
// Every content type of the game, registered once per process.
const content::TypeRegistry& Registry();
// A fresh, empty folder of the process's own, for targets that write files of the player's.
std::filesystem::path ScratchFolder(std::string_view name);

}  // namespace orvo::fuzz
