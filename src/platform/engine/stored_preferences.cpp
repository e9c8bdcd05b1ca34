/*
 * Keeps typed values in a map in memory and mirrors the whole map to one JSON document.
 * Construction runs Load, which reads the text, lets Parse sort it into usable values and
 * complaints, and tries to move a damaged file aside before writing. Setters and deleters change
 * the map first and then call Save, which encodes all of it again and hands the text to
 * WriteAtomically. `unsaved_` links them: it stays set after a failed save, so that Set and
 * DeleteAll write even when they change nothing.
 */
#include "platform/engine/stored_preferences.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/json_text.h"
#include "platform/log/log.h"

namespace orvo::engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";
constexpr std::string_view kNotANumber = "NaN";

// Lets the JSON library judge: its default dump refuses a string with broken UTF-8 by throwing
// type_error, so what passes here cannot make the dump in Save throw for that reason.
bool IsUtf8(std::string_view text) {
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

void RequireUtf8(std::string_view key, std::string_view value) {
  if (!IsUtf8(key)) throw std::invalid_argument("Stored preference key is not valid UTF-8");
  if (!IsUtf8(value)) {
    throw std::invalid_argument(fmt::format("Stored preference `{}`: the text is not valid UTF-8", key));
  }
}

// Beyond the float range the conversion is undefined rather than infinity. The limit is the
// rounding midpoint above the largest float: the shortest text of that float lies above it.
std::optional<float> NarrowToFloat(double value) {
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;
  // Written as a negated less-than so that NaN, for which less-than is false, is refused along
  // with values that are too large. 3.5e38 gives nothing, while 3.4028235e38 rounds to the largest
  // float.
  if (!(std::fabs(value) < kRoundsToInfinity)) return std::nullopt;
  return static_cast<float>(value);
}

// The shortest float text is the friendliest file, but it is only used when it reads back to
// the same bits; otherwise the exact double of the float goes out.
Json EncodeFloat(float value) {
  if (std::isnan(value)) return kNotANumber;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  // For 0.1f the text is `0.1`, which parses to the double 0.1 and narrows to the same float, so
  // the file says 0.1. Casting the float directly would write 0.10000000149011612.
  const std::string shortest = fmt::format("{}", value);
  double parsed = 0.0;
  const auto [end, error] = std::from_chars(shortest.data(), shortest.data() + shortest.size(), parsed);
  if (error == std::errc{} && end == shortest.data() + shortest.size()) {
    const auto narrowed = NarrowToFloat(parsed);
    // Comparing bits rather than values also tells -0.0 from 0.0.
    if (narrowed && std::bit_cast<std::uint32_t>(*narrowed) == std::bit_cast<std::uint32_t>(value)) return parsed;
  }
  return static_cast<double>(value);
}

std::string Shown(const Json& value) { return JsonExcerpt(value, 40); }

std::string WithArticle(const Json& value) {
  const std::string name = value.type_name();
  if (name == "null") return name;
  return (name == "array" || name == "object" ? "an " : "a ") + name;
}

// is_number_integer is true for unsigned numbers too, so the unsigned case must come first.
// 2147483648 is refused rather than wrapped, -2147483648 is accepted, and a floating-point value
// such as 7.0 is refused.
std::optional<std::int32_t> ReadInt(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return static_cast<std::int32_t>(number);
    }
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(number);
    }
  }
  return std::nullopt;
}

// Whole numbers count as well, so a 1 in the file reads as 1.0f. A number past the float range
// gives nothing and so becomes a bad entry; infinity is accepted only as its text.
std::optional<float> ReadFloat(const Json& value) {
  if (value.is_number()) {
    return NarrowToFloat(value.get<double>());
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == kInfinity) return std::numeric_limits<float>::infinity();
    if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    if (text == kNotANumber) return std::numeric_limits<float>::quiet_NaN();
  }
  return std::nullopt;
}

template <class T>
const char* SectionOf() {
  if constexpr (std::is_same_v<T, std::int32_t>) return kInts;
  if constexpr (std::is_same_v<T, float>) return kFloats;
  if constexpr (std::is_same_v<T, std::string>) return kStrings;
}

// `values` may be filled while `badEntries` is not empty, since good entries survive next to bad
// ones. When `fileProblem` is set, `values` is empty.
struct Parsed {
  std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>> values;
  std::optional<std::string> fileProblem;  // nothing in the file could be used
  std::vector<std::string> badEntries;
};

template <class Read>
void ReadSection(const Json& root, const char* section, const char* expected, Read read, Parsed& out) {
  const auto found = root.find(section);
  if (found == root.end()) return;
  if (!found->is_object()) {
    out.badEntries.push_back(
        fmt::format("`{}` holds {}, expected an object of entries", section, WithArticle(*found)));
    return;
  }
  for (const auto& [key, value] : found->items()) {
    // A key is unique across all sections, and the section read first wins: with `a` in both
    // `ints` and `floats`, the int is kept and the float is reported. A refused entry does not
    // occupy its key, so a good one in a later section is still taken.
    const auto already = out.values.find(key);
    if (already != out.values.end()) {
      const char* first = std::visit([](const auto& v) { return SectionOf<std::decay_t<decltype(v)>>(); },
                                     already->second);
      out.badEntries.push_back(fmt::format("`{}.{}` repeats a key already stored in `{}`", section, key, first));
      continue;
    }
    auto read_value = read(value);
    if (!read_value) {
      out.badEntries.push_back(fmt::format("`{}.{}` holds {}, expected {}", section, key, Shown(value), expected));
      continue;
    }
    out.values.emplace(key, std::move(*read_value));
  }
}

Parsed Parse(const std::string& text) {
  Parsed out;
  Json root;
  std::vector<JsonDuplicateKey> repeated;
  try {
    root = ParseJsonText<Json>(text, kMaxJsonDepth, &repeated);
  } catch (const JsonTextError& error) {
    out.fileProblem = error.kind() == JsonTextError::Kind::Syntax
                          ? fmt::format("not JSON: parse error at line {}, column {}: {}", error.line(),
                                        error.column(), error.problem())
                          : std::string(error.what());
    return out;
  }
  for (const JsonDuplicateKey& key : repeated) {
    out.badEntries.push_back(fmt::format("the key `{}` is written twice (line {}, column {}); only the first is read",
                                         key.key, key.line, key.column));
  }
  if (!root.is_object()) {
    out.fileProblem = fmt::format("expected an object of \"ints\", \"floats\" and \"strings\", found {}",
                                  WithArticle(root));
    return out;
  }
  // The contents of an unknown section are not carried into a rewritten file; reporting it makes
  // Load try to move the original aside first.
  for (const auto& [section, value] : root.items()) {
    if (section != kInts && section != kFloats && section != kStrings) {
      out.badEntries.push_back(fmt::format("unknown section `{}`", section));
    }
  }
  ReadSection(root, kInts, "a 32-bit whole number", ReadInt, out);
  ReadSection(root, kFloats, "a number", ReadFloat, out);
  ReadSection(
      root, kStrings, "a text",
      [](const Json& value) -> std::optional<std::string> {
        if (!value.is_string()) return std::nullopt;
        return value.get<std::string>();
      },
      out);
  return out;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

// With `x.damaged` and `x.damaged.1` present this gives `x.damaged.2`. The link itself is
// examined, not its target, so a dangling link also counts as taken.
fs::path FreeDamagedPath(const fs::path& file) {
  fs::path candidate = WithSuffix(file, ".damaged");
  std::error_code error;
  for (int n = 1; fs::exists(fs::symlink_status(candidate, error)); ++n) {
    candidate = WithSuffix(file, ".damaged." + std::to_string(n));
  }
  return candidate;
}

[[noreturn]] void FailSave(const fs::path& file, std::string_view why) {
  throw std::runtime_error(fmt::format("Could not save stored preferences `{}`: {}", file.string(), why));
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// So the rename itself survives a power cut; a folder that cannot be synced costs nothing worse
// than before, so failures are ignored.
void SyncFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  (void)::fsync(descriptor);
  (void)::close(descriptor);
}

// The temporary shares the target's folder, since a rename cannot cross file systems. Each failure
// up to and including the rename throws through FailSave and leaves the old file as it was.
void WriteAtomically(const fs::path& file, std::string_view text) {
  std::error_code error;
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, error);
    if (error) FailSave(file, fmt::format("cannot create the folder `{}` ({})", folder.string(), error.message()));
  }
  const fs::path temporary = WithSuffix(file, ".tmp");
  // A killed write leaves its temporary behind, and whatever is there now (a link, say) must not
  // be written through: it goes, and the new one is created afresh. A folder in its place is no
  // leftover of ours; it stays and the write fails.
  if (!fs::is_directory(fs::symlink_status(temporary, error))) fs::remove(temporary, error);
  // O_EXCL makes the open fail if anything has taken the name since the removal, a link included.
  // The umask still narrows the 0666.
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  std::FILE* out = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
  if (out == nullptr) {
    // Saved at once, because the close below may overwrite errno. The descriptor is closed by hand
    // only here; after a successful fdopen it belongs to `out` and goes with fclose.
    const int openError = errno;
    if (descriptor >= 0) (void)::close(descriptor);
    FailSave(file, fmt::format("cannot create `{}` ({})", temporary.string(), ErrnoText(openError)));
  }
  // The order matters: fwrite fills the stream's buffer, fflush passes it to the system and fsync
  // asks for it to reach the disk. All this comes before the rename, or a power cut could leave
  // the real name on incomplete contents.
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                 ::fsync(::fileno(out)) == 0;
  int writeError = errno;
  // fclose runs whatever happened before, so the stream is released, but its error is reported
  // only when no earlier step failed.
  if (std::fclose(out) != 0 && written) {
    written = false;
    writeError = errno;
  }
  if (!written) {
    fs::remove(temporary, error);
    FailSave(file, fmt::format("writing `{}` failed ({})", temporary.string(), ErrnoText(writeError)));
  }
  fs::rename(temporary, file, error);
  if (error) {
    const std::string why = error.message();
    fs::remove(temporary, error);
    FailSave(file, fmt::format("cannot replace it with `{}` ({})", temporary.string(), why));
  }
  SyncFolder(folder);
}

// T comes from the fallback and must be one of the variant's types, which is why GetString wraps
// its default in a std::string. Nothing is converted: GetFloat on a key holding the int 7 gives
// the default, not 7.0.
template <class T, class Map>
T Get(const Map& values, std::string_view key, T fallback) {
  const auto found = values.find(key);
  if (found == values.end()) return fallback;
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return fallback;
}

}  // namespace

StoredPreferences::StoredPreferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void StoredPreferences::SetInt(std::string_view key, std::int32_t value) { Set(key, Value(value)); }

void StoredPreferences::SetFloat(std::string_view key, float value) { Set(key, Value(value)); }

void StoredPreferences::SetString(std::string_view key, std::string_view value) {
  RequireUtf8(key, value);
  Set(key, Value(std::string(value)));
}

std::int32_t StoredPreferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return Get(values_, key, defaultValue);
}

float StoredPreferences::GetFloat(std::string_view key, float defaultValue) const {
  return Get(values_, key, defaultValue);
}

std::string StoredPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get(values_, key, std::string(defaultValue));
}

bool StoredPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void StoredPreferences::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  Save();
}

void StoredPreferences::DeleteAll() {
  // An empty map is still written after a failed save, because the file may hold entries that
  // memory no longer has.
  if (values_.empty() && !unsaved_) return;
  values_.clear();
  Save();
}

void StoredPreferences::Set(std::string_view key, Value value) {
  // Covers the keys of SetInt and SetFloat, which arrive unchecked. A broken key in the map would
  // make later saves throw from the dump.
  RequireUtf8(key, "");
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // The same value again changes nothing on disk (a float the same to the bit: NaN included).
    const bool same = found->second.index() == value.index() &&
                      (std::holds_alternative<float>(value)
                           ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                                 std::bit_cast<std::uint32_t>(std::get<float>(found->second))
                           : found->second == value);
    // With a failed save pending, setting the same value is a retry and falls through to Save.
    if (same && !unsaved_) return;
    found->second = std::move(value);
  }
  Save();
}

void StoredPreferences::Save() const {
  if (!file_) return;
  // Until a save gets through, memory holds what the file does not.
  unsaved_ = true;
  // The three sections are created up front, so an empty one is written as `{}` instead of being
  // left out.
  Json root = {{kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
  for (const auto& [key, value] : values_) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      root[kInts][key] = *number;
    } else if (const auto* real = std::get_if<float>(&value)) {
      root[kFloats][key] = EncodeFloat(*real);
    } else {
      root[kStrings][key] = std::get<std::string>(value);
    }
  }
  WriteAtomically(*file_, root.dump(2) + "\n");
  unsaved_ = false;
}

void StoredPreferences::Load() {
  const fs::path& file = *file_;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  // Tested before `error`, which may be set for a missing file too.
  if (status.type() == fs::file_type::not_found) return;
  if (error || status.type() != fs::file_type::regular) {
    log::ErrorF("Stored preferences `{}` cannot be read ({}); starting with empty preferences.", file.string(),
                error ? error.message() : "it is not a file");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Checked before parsing: text from a failed read could look damaged, and a good file would be
  // moved aside.
  if (!in.is_open() || in.bad()) {
    log::ErrorF("Stored preferences `{}` cannot be read; starting with empty preferences.", file.string());
    return;
  }

  Parsed parsed = Parse(text);
  if (!parsed.fileProblem && parsed.badEntries.empty()) {
    values_ = std::move(parsed.values);
    return;
  }

  const fs::path damaged = FreeDamagedPath(file);
  // Comes before the logging and the save, so the message can tell where the original went and
  // Save does not replace it.
  fs::rename(file, damaged, error);
  const bool keptAside = !error;
  const std::string keptNote = keptAside ? fmt::format("kept as `{}`", damaged.string())
                                         : fmt::format("could not be moved aside ({})", error.message());
  if (parsed.fileProblem) {
    log::ErrorF("Stored preferences `{}` are damaged ({}); starting with empty preferences, the damaged file is {}.",
                file.string(), *parsed.fileProblem, keptNote);
    return;
  }

  std::string problems;
  for (const std::string& problem : parsed.badEntries) {
    if (!problems.empty()) problems += "; ";
    problems += problem;
  }
  const std::size_t bad = parsed.badEntries.size();
  const std::size_t good = parsed.values.size();
  log::ErrorF("Stored preferences `{}` have {} ({}); kept {} good {}, the original file is {}.", file.string(),
              bad == 1 ? std::string("a bad entry") : fmt::format("{} bad entries", bad), problems, good,
              good == 1 ? "entry" : "entries", keptNote);
  // Must precede the Save below, which writes `values_`. If the original could not be moved, no
  // save happens here, since it would replace the only copy.
  values_ = std::move(parsed.values);
  // The original is aside now; without this the good entries would live only in memory.
  if (keptAside) {
    // A failed write does not stop construction: the good entries stay in memory, and `unsaved_`
    // stays set so a later setter tries again.
    try {
      Save();
    } catch (const std::exception& failure) {
      log::Exception(failure);
    }
  }
}

}  // namespace orvo::engine
