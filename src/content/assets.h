#pragma once
// The record database over a content folder. Every .asset file is read at most once per run;
// its records (the top one and the inline ones inside it) live here until the database goes, and
// every reference to the same file or `file#id` gets the same pointer. Create it before the
// engine, so that records outlive every scene object that points at them.
//
// A load pulls in the files it refers to; references by id and to scene objects are resolved when
// the outermost load finishes, which lets files refer to each other in a cycle. A load that fails
// leaves none of the files it started behind.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/load_error.h"
#include "content/load_observer.h"
#include "content/record.h"

namespace orvo::content {

class TypeRegistry;

class Assets {
 public:
  Assets(std::filesystem::path contentRoot, const TypeRegistry& registry);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  const std::filesystem::path& contentRoot() const { return root_; }
  const TypeRegistry& registry() const { return registry_; }

  // The top record of an .asset file ("Assets/Game/Items/Key.asset"), or the record with that id
  // inside it ("Assets/Game/Chapter1.asset#Key"). Throws LoadError when the file is missing or
  // malformed or the record is not a T.
  template <class T = Record>
  T* Load(std::string_view contentPath) {
    return dynamic_cast<T*>(LoadRecord(contentPath, RecordType::Of<T>()));
  }
  // "Assets/Resources/<name>.asset", or null when there is no such file.
  template <class T = Record>
  T* LoadResource(std::string_view name) {
    const std::string path = ResourcePath(name);
    return Exists(path) ? Load<T>(path) : nullptr;
  }
  static std::string ResourcePath(std::string_view name);

  // A text file's content, read once per run.
  const std::string& Text(std::string_view contentPath);

  // Whether a content-relative path names a file.
  bool Exists(std::string_view contentPath) const;
  // Why a content path is refused: its form, or symbolic links that lead out of the content
  // folder. Nothing when it may be read.
  std::optional<std::string> PathProblem(std::string_view contentPath) const;
  // How many .asset files are loaded.
  std::size_t fileCount() const { return files_.size(); }

  // Told what every load reads (see load_observer.h); null: no one is (the game's case). The
  // observer must outlive the loads it watches.
  void SetObserver(LoadObserver* observer) { observer_ = observer; }
  LoadObserver* observer() const { return observer_; }

 private:
  friend class FieldReader;
  friend class SceneLoader;
  friend struct FileContext;

  struct Entry;

  // Every file read and every reference resolved between the first Session and the last Commit
  // belong to one load. Nested sessions join the outer one.
  class Session {
   public:
    explicit Session(Assets& assets);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // The outermost commit resolves every deferred reference; a session that ends without
    // committing fails the whole load.
    void Commit();

   private:
    Assets& assets_;
    bool committed_ = false;
  };

  Record* LoadRecord(std::string_view reference, const RecordType& expected);
  // The file's entry, read now unless it is loaded (or being read, in a cycle).
  Entry& File(const std::string& path);
  void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
  std::shared_ptr<const std::string> SharedText(const std::string& path);
  void Rollback();

  std::filesystem::path root_;
  const TypeRegistry& registry_;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> files_;
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> texts_;
  int depth_ = 0;
  bool failed_ = false;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::string> started_;  // files first read by the load in progress
  LoadObserver* observer_ = nullptr;
};

}  // namespace orvo::content
