#pragma once
// The device's stored preferences: a small typed key-value store, held in memory and mirrored to
// one JSON file. Every change is written at once, because the game writes its settings as they
// change and must not lose one to a crash.
//
// The file (keys sorted; each key lives in exactly one section):
//   {
//     "floats": {"gamma": 1.5, "far": "Infinity"},
//     "ints": {"volume": 7},
//     "strings": {"name": "Ada"}
//   }
// Floats are written in the shortest text that reads back to the very same float; the non-finite
// ones, which JSON numbers cannot hold, as "Infinity", "-Infinity" and "NaN".
//
// Writes are atomic: "<file>.tmp" in the same folder, flushed to disk, renamed over the file. A
// temporary left by a killed write is removed first and never written through.
//
// Loading: a missing file is an empty store. A damaged file is moved aside to "<file>.damaged" (or
// "<file>.damaged.1", ".2", ... when an older damaged copy is there, so no copy is ever lost) and
// an error is logged. Entries that were still good are kept and written back to the file at once.
// A file is damaged when it is no JSON the strict reader takes (numbers beyond a double, nesting
// deeper than 512 levels: nothing in it is kept) or when an entry is wrong; a key written twice
// is a wrong entry whose first value is kept.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace orvo::engine {

class StoredPreferences {
 public:
  // In memory only: nothing is read or written.
  StoredPreferences() = default;
  explicit StoredPreferences(std::filesystem::path file);

  StoredPreferences(const StoredPreferences&) = delete;
  StoredPreferences& operator=(const StoredPreferences&) = delete;
  StoredPreferences(StoredPreferences&&) = default;
  StoredPreferences& operator=(StoredPreferences&&) = default;

  // Setting a key replaces whatever it held, of any type. Every setter and deleter that changes
  // something saves (setting the value a key already holds writes nothing); when the save throws,
  // the new value is still kept in memory and goes out with the next save.
  // Keys and texts must be UTF-8 (std::invalid_argument otherwise, with nothing changed).
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // A missing key, or one stored with another type, gives the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Throws std::runtime_error naming the file when it cannot be written; the old file stays.
  void Save() const;

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  void Set(std::string_view key, Value value);
  void Load();

  std::optional<std::filesystem::path> file_;
  Values values_;
  mutable bool unsaved_ = false;  // a save failed since the last one that got through
};

}  // namespace orvo::engine
