/*
 * Forwards each save operation to the save-file library after turning the profile name into a path
 * under one folder. The operations all pass the name through ProfilePath, so a refused name throws
 * before the library is called. The constructors differ in where the file layer comes from: the
 * library's default, one borrowed from the caller, or one owned here.
 */
#include "state/save_file_adapter.h"

#include <stdexcept>
#include <utility>

#include "platform/savefile/memory_file_layer.h"

namespace orvo {

SaveFileAdapter::SaveFileAdapter(std::filesystem::path folder) : folder_(std::move(folder)) {}

SaveFileAdapter::SaveFileAdapter(std::filesystem::path folder, savefile::IFileLayer& files)
    : folder_(std::move(folder)), saveFile_(files) {}

// saveFile_ works on the layer that ownedFiles_ holds, so ownedFiles_ must stay declared first:
// members are initialized in declaration order and destroyed in reverse.
SaveFileAdapter::SaveFileAdapter(std::filesystem::path folder, std::unique_ptr<savefile::IFileLayer> files)
    : folder_(std::move(folder)), ownedFiles_(std::move(files)), saveFile_(*ownedFiles_) {}

std::unique_ptr<SaveFileAdapter> SaveFileAdapter::InMemory() {
  // std::make_unique cannot reach the private constructor, hence the direct new. With an empty
  // folder a profile's path is just its name.
  return std::unique_ptr<SaveFileAdapter>(
      new SaveFileAdapter(std::filesystem::path(), std::make_unique<savefile::MemoryFileLayer>()));
}

SaveFileAdapter::~SaveFileAdapter() = default;

std::filesystem::path SaveFileAdapter::ProfilePath(const std::string& filePath) const {
  const std::filesystem::path name(filePath);
  // "slot1" passes, while "a/slot1" has a parent path and is refused, which keeps profiles
  // directly inside the folder.
  if (filePath.empty() || filePath == "." || filePath == ".." || name.has_parent_path() || name.is_absolute())
    throw std::invalid_argument("A save profile is named by a plain file name, not `" + filePath + "`.");
  return folder_ / name;
}

bool SaveFileAdapter::KeyExists(std::string_view key, const std::string& filePath) {
  return saveFile_.KeyExists(key, ProfilePath(filePath));
}

std::string SaveFileAdapter::LoadRawString(const std::string& filePath) {
  return saveFile_.LoadRawString(ProfilePath(filePath));
}

savefile::StringMap SaveFileAdapter::Load(std::string_view key, const std::string& filePath) {
  return saveFile_.Load(key, ProfilePath(filePath));
}

void SaveFileAdapter::Save(std::string_view key, const savefile::StringMap& value, const std::string& filePath) {
  saveFile_.Save(key, value, ProfilePath(filePath));
}

void SaveFileAdapter::Save(const savefile::ProfileRecords& records, const std::string& filePath) {
  saveFile_.Save(records, ProfilePath(filePath));
}

void SaveFileAdapter::DeleteFile(const std::string& filePath) { saveFile_.DeleteFile(ProfilePath(filePath)); }

bool SaveFileAdapter::FileExists(const std::string& filePath) { return saveFile_.FileExists(ProfilePath(filePath)); }

}  // namespace orvo
