#pragma once
// The save manager of the game: each operation is the save-file library's operation of the same
// name on the profile, a file of the given folder (the runner's data folder, beside the stored
// preferences). The profile's name must be a plain file name.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/savefile/save_file.h"
#include "state/save_manager.h"

namespace orvo {

class SaveFileAdapter final : public ISaveManager {
 public:
  // On the disk; the folder is made by the first save.
  explicit SaveFileAdapter(std::filesystem::path folder);
  // Over the given files, which must outlive the adapter.
  SaveFileAdapter(std::filesystem::path folder, savefile::IFileLayer& files);
  // Profiles kept in memory, for a run that keeps nothing on the disk.
  static std::unique_ptr<SaveFileAdapter> InMemory();
  ~SaveFileAdapter() override;

  bool KeyExists(std::string_view key, const std::string& filePath) override;
  std::string LoadRawString(const std::string& filePath) override;
  savefile::StringMap Load(std::string_view key, const std::string& filePath) override;
  void Save(std::string_view key, const savefile::StringMap& value, const std::string& filePath) override;
  void Save(const savefile::ProfileRecords& records, const std::string& filePath) override;
  void DeleteFile(const std::string& filePath) override;
  bool FileExists(const std::string& filePath) override;

  // Where the profile of that name lies; std::invalid_argument for a name that is not a plain file
  // name (empty, ".", "..", or holding a folder).
  std::filesystem::path ProfilePath(const std::string& filePath) const;

 private:
  SaveFileAdapter(std::filesystem::path folder, std::unique_ptr<savefile::IFileLayer> files);

  std::filesystem::path folder_;
  std::unique_ptr<savefile::IFileLayer> ownedFiles_;
  savefile::SaveFile saveFile_;
};

}  // namespace orvo
