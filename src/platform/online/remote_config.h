#pragma once
// Settings the game reads by name that a live service would change without a new build. Here they
// come from the content file "Assets/Resources/Remote Config.json" (optional), a flat JSON object
// of booleans, integers and strings, and from the runner's `--remote NAME=VALUE` options, which
// win over the file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

namespace orvo::online {

class RemoteConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RemoteConfig {
 public:
  static constexpr const char* kContentFile = "Assets/Resources/Remote Config.json";

  RemoteConfig() = default;
  // Reads kContentFile of the content folder; a missing file leaves every setting at its default.
  // A malformed file (bad JSON, a repeated key, a number no setting holds, a file that links out
  // of the content folder) throws RemoteConfigError naming the file and the place.
  static RemoteConfig Load(const std::filesystem::path& contentRoot);
  // Reads one file, which must exist.
  static RemoteConfig LoadFile(const std::filesystem::path& file);

  // Overrides a setting with text, read as whichever type the game asks for ("true"/"false",
  // a whole number, or the text itself).
  void Set(const std::string& name, std::string value);
  // Parses "NAME=VALUE" (the runner's form); throws std::invalid_argument without a name or "=".
  void SetFromOption(const std::string& option);

  // The setting, or `fallback` when it is absent; a setting of another type logs a warning that
  // names it and gives `fallback`.
  bool GetBool(const std::string& name, bool fallback) const;
  std::int64_t GetInt(const std::string& name, std::int64_t fallback) const;
  std::string GetString(const std::string& name, const std::string& fallback) const;

  bool Has(const std::string& name) const { return settings_.contains(name); }
  // No setting at all: what a game gets that was never served any.
  bool empty() const { return settings_.empty(); }

  // The switches of the running game, as a live service would hold them for the whole process;
  // null when no game runs. The game session installs its own and removes it when it ends.
  static const RemoteConfig* Current();
  static void Install(const RemoteConfig* config);

 private:
  // Text is an override whose type is settled when it is read.
  struct Text {
    std::string text;
  };
  using Value = std::variant<bool, std::int64_t, std::string, Text>;

  std::map<std::string, Value> settings_;
};

}  // namespace orvo::online
