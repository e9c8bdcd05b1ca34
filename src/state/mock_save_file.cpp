/*
 * Serves lookups from an in-memory map by key alone. The file path goes only into the error text
 * of a missing key, and the operations the mock does not support throw through one shared helper.
 */
#include "state/mock_save_file.h"

#include <stdexcept>

namespace orvo {

namespace {

// Being noreturn, it lets the functions that return a value end here without a return statement.
[[noreturn]] void NotImplemented() { throw std::logic_error("The method or operation is not implemented."); }

}  // namespace

bool MockSaveFile::KeyExists(std::string_view key, const std::string& /*filePath*/) {
  return saveFile.find(key) != saveFile.end();
}

std::string MockSaveFile::LoadRawString(const std::string& /*filePath*/) { NotImplemented(); }

savefile::StringMap MockSaveFile::Load(std::string_view key, const std::string& filePath) {
  const auto found = saveFile.find(key);
  if (found == saveFile.end()) throw std::invalid_argument("Key `" + filePath + "[" + std::string(key) + "]` not found.");
  return found->second;
}

void MockSaveFile::Save(std::string_view, const savefile::StringMap&, const std::string&) { NotImplemented(); }

void MockSaveFile::Save(const savefile::ProfileRecords&, const std::string&) { NotImplemented(); }

// Clears the records whichever path is given, since the map is not divided by path.
void MockSaveFile::DeleteFile(const std::string& /*filePath*/) { saveFile.clear(); }

bool MockSaveFile::FileExists(const std::string& /*filePath*/) { NotImplemented(); }

}  // namespace orvo
