#include "fuzz_content.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/log/log.h"
#include "runtime/register_types.h"

namespace orvo::fuzz {

namespace fs = std::filesystem;

namespace {

// The process's temporary folder, removed when the process ends. The log is quiet from the first
// use on, since a fuzzer runs an input thousands of times a second; ORVO_FUZZ_LOG=1 shows it, to
// see what an input does.
struct ProcessFolder {
  fs::path path;
  ~ProcessFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const fs::path& Folder() {
  static const ProcessFolder folder = [] {
    const char* shown = std::getenv("ORVO_FUZZ_LOG");
    log::SetConsole(shown && *shown == '1' ? log::ConsoleMode::Plain : log::ConsoleMode::Off);
    std::string pattern = (fs::temp_directory_path() / "orvo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder " + pattern);
    return ProcessFolder{pattern};
  }();
  return folder.path;
}

}  // namespace

const fs::path& ContentCopy() {
  static const fs::path root = [] {
    const fs::path copy = Folder() / "content";
    fs::copy(fs::path(ORVO_SOURCE_DIR) / "content/demo", copy, fs::copy_options::recursive);
    return copy;
  }();
  return root;
}

void WriteContent(const std::string& contentPath, std::string_view bytes) {
  const fs::path file = ContentCopy() / contentPath;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const content::TypeRegistry& Registry() {
  static const std::unique_ptr<const content::TypeRegistry> registry = [] {
    auto made = std::make_unique<content::TypeRegistry>();
    RegisterAllTypes(*made);
    return made;
  }();
  return *registry;
}

fs::path ScratchFolder(std::string_view name) {
  const fs::path folder = Folder() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

}  // namespace orvo::fuzz
