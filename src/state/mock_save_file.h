#pragma once
// A save manager that keeps its records in memory and writes nothing: a test fills `saveFile` and
// the game state loads from it. The profile's name is ignored. Only reading and deleting work:
// Save, LoadRawString and FileExists are std::logic_error "The method or operation is not
// implemented.".
#include <map>
#include <string>
#include <string_view>

#include "state/save_manager.h"

namespace orvo {

class MockSaveFile final : public ISaveManager {
 public:
  bool KeyExists(std::string_view key, const std::string& filePath) override;
  std::string LoadRawString(const std::string& filePath) override;
  // A missing key is std::invalid_argument "Key `<filePath>[<key>]` not found.".
  savefile::StringMap Load(std::string_view key, const std::string& filePath) override;
  void Save(std::string_view key, const savefile::StringMap& value, const std::string& filePath) override;
  void Save(const savefile::ProfileRecords& records, const std::string& filePath) override;
  // Empties the records.
  void DeleteFile(const std::string& filePath) override;
  bool FileExists(const std::string& filePath) override;

  std::map<std::string, savefile::StringMap, std::less<>> saveFile;
};

}  // namespace orvo
