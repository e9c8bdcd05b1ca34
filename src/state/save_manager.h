#pragma once
// The storage behind the game state service: a key-value save profile whose values are records of
// names and texts. `filePath` names the profile; where it lies is the storage's business.
//
// Reads of a profile that cannot be read fail with savefile::SaveFormatError; a write that fails
// leaves the profile as it was and is savefile::SaveWriteError.
#include <string>
#include <string_view>

#include "platform/savefile/ordered_map.h"

namespace orvo {

class ISaveManager {
 public:
  virtual ~ISaveManager() = default;

  virtual bool KeyExists(std::string_view key, const std::string& filePath) = 0;
  // The whole stored text of the profile.
  virtual std::string LoadRawString(const std::string& filePath) = 0;
  virtual savefile::StringMap Load(std::string_view key, const std::string& filePath) = 0;
  // Stores or replaces the record under the key.
  virtual void Save(std::string_view key, const savefile::StringMap& value, const std::string& filePath) = 0;
  // Stores several keys in one durable write: after a crash either every one of them is there or
  // none is.
  virtual void Save(const savefile::ProfileRecords& records, const std::string& filePath) = 0;
  // Deletes the whole profile.
  virtual void DeleteFile(const std::string& filePath) = 0;
  virtual bool FileExists(const std::string& filePath) = 0;
};

}  // namespace orvo
