#pragma once
// The base of every authored record (operations, reactions, items, chapters, settings…). Records
// are made by the loader, shared by reference and never copied; each knows the file it came from
// and its `id` within that file (empty when it has none).
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace orvo::content {

class Record {
 public:
  Record() = default;
  virtual ~Record();
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  // Content-relative path of the file the record was written in.
  const std::string& file() const;
  const std::string& id() const { return id_; }
  // The record's name as authors see it: its id when it has one, otherwise its file's name
  // without folders and extension ("Key" for "Assets/Game/Items/Key.asset").
  std::string name() const;

 private:
  friend struct FileContext;

  // Shared by every record of its file.
  std::shared_ptr<const std::string> file_;
  std::string id_;
};

// The C++ type a field or a caller expects, for checking what a reference resolved to.
struct RecordType {
  std::type_index type;
  bool (*matches)(const Record&);

  template <class T>
  static RecordType Of() {
    return {typeid(T), [](const Record& r) {
              if constexpr (std::is_same_v<T, Record>) {
                static_cast<void>(r);
                return true;
              } else {
                return dynamic_cast<const T*>(&r) != nullptr;
              }
            }};
  }
};

}  // namespace orvo::content
