/*
 * Counts chapter starts and play time in a table keyed by chapter pointer, and converts that table
 * to and from JSON keyed by chapter name. Game events reach OnChapterStarted, while callers add
 * time through UpdateChapterPlayTime; both find or create the entry through EntryOf. Clear or the
 * two-argument Load must come before any of these, because they check the shared initialized flag.
 * Load checks the whole text against a local table before replacing the live one.
 */
#include "state/game_stats.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "platform/savefile/state_numbers.h"
#include "state/chapter_names.h"

namespace orvo {

namespace {

using Json = nlohmann::json;

// Being noreturn, it ends the caller's work by throwing, so the checks below need no return after
// it.
[[noreturn]] void Malformed(const std::string& problem) {
  throw std::invalid_argument("Game statistics: " + problem +
                              "; expected {\"chapterNames\":[\"<name>\",…],\"chapterStats\":[{\"timesStarted\":<n>,"
                              "\"chapterPlayTimeSeconds\":<s>},…]}");
}

// A list of the record; absent or null is empty.
const Json* ListOf(const Json& wrapper, const char* key) {
  // The result points into the wrapper, so it is valid only while the wrapper lives unchanged.
  const auto list = wrapper.find(key);
  if (list == wrapper.end() || list->is_null()) return nullptr;
  if (!list->is_array()) Malformed(std::string("\"") + key + "\" is " + list->dump());
  return &*list;
}

ChapterStats ParseStats(const Json& stats, const std::string& where) {
  if (!stats.is_object()) Malformed(where + " is " + stats.dump());
  ChapterStats parsed;
  if (const auto times = stats.find("timesStarted"); times != stats.end()) {
    // The parser stores non-negative integers as unsigned, and these are compared as such first:
    // 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass. Negative
    // numbers take the second branch; a fraction such as 2.0 is refused.
    const bool fits = times->is_number_unsigned() ? times->get<std::uint64_t>() <= INT32_MAX
                      : times->is_number_integer()
                          ? times->get<std::int64_t>() >= INT32_MIN && times->get<std::int64_t>() <= INT32_MAX
                          : false;
    if (!fits) Malformed(where + ".timesStarted is " + times->dump());
    parsed.timesStarted = times->get<std::int32_t>();
  }
  if (const auto seconds = stats.find("chapterPlayTimeSeconds"); seconds != stats.end()) {
    // The check is on the value after conversion to float: 1e39 is a finite double but lies beyond
    // float's largest value, about 3.4e38.
    if (!seconds->is_number() || !std::isfinite(seconds->get<float>()))
      Malformed(where + ".chapterPlayTimeSeconds is " + seconds->dump());
    parsed.chapterPlayTimeSeconds = seconds->get<float>();
  }
  return parsed;
}

}  // namespace

// The handlers hold this object's address, so it cannot be copied and must remove them in its
// destructor, and the events object has to outlive it. Subscribing does not initialize the table:
// a chapter event raised before the first Clear or Load throws NotInitializedException.
GameStats::GameStats(const IChapterNames& names, GameEvents& gameEvents) : names_(names), gameEvents_(gameEvents) {
  chapterChanged_ =
      gameEvents_.ChapterChanged.Add([this](const Chapter*, const Chapter* chapter) { OnChapterStarted(chapter); });
  chapterInitialized_ =
      gameEvents_.ChapterInitialized.Add([this](const Chapter* chapter) { OnChapterStarted(chapter); });
}

GameStats::~GameStats() {
  gameEvents_.ChapterChanged.Remove(chapterChanged_);
  gameEvents_.ChapterInitialized.Remove(chapterInitialized_);
}

void GameStats::InitializeEmpty() { Clear(); }

void GameStats::Load(std::string_view /*serialized*/) {
  throw std::logic_error("Don't use this method, use overriden Load(string, Chapter[]).");
}

std::string GameStats::Serialize() const {
  // Written by hand so that play times keep their shortest exact form ("41.5", not
  // "41.499999046325684"), as every number in the save does.
  std::string names = "[";
  std::string stats = "[";
  for (const auto& [chapter, entry] : entries_) {
    // A length above 1 means that something follows the opening bracket, so the comma goes before
    // the second entry and later ones. Both lists grow in step, which lets one test serve both and
    // keeps the positions matched.
    if (names.size() > 1) {
      names += ',';
      stats += ',';
    }
    // Dumping the name as a JSON string adds the quotes and escapes any quote or backslash inside
    // it.
    names += Json(names_.ChapterName(*chapter)).dump();
    stats += "{\"timesStarted\":" + savefile::FormatInt(entry.timesStarted) +
             ",\"chapterPlayTimeSeconds\":" + savefile::FormatFloat(entry.chapterPlayTimeSeconds) + "}";
  }
  return "{\"chapterNames\":" + names + "],\"chapterStats\":" + stats + "]}";
}

void GameStats::Load(std::string_view serialized, const std::vector<const Chapter*>& allChapters) {
  std::deque<Entry> loaded;
  Json wrapper;
  try {
    // Empty text becomes JSON null here, so both skip the block below and end in an empty,
    // initialized table.
    wrapper = serialized.empty() ? Json() : Json::parse(serialized);
  } catch (const Json::parse_error& error) {
    Malformed(std::string("the text is not JSON (") + error.what() + ")");
  }
  if (!wrapper.is_null()) {
    if (!wrapper.is_object()) Malformed("got " + wrapper.dump());
    const Json* names = ListOf(wrapper, "chapterNames");
    const Json* stats = ListOf(wrapper, "chapterStats");
    const std::size_t count = names ? names->size() : 0;
    // An absent list counts as length 0, so two stats without names fail as "0 names, 2 entries".
    if (count != (stats ? stats->size() : 0))
      Malformed("the two lists differ in length (" + std::to_string(count) + " names, " +
                std::to_string(stats ? stats->size() : 0) + " entries)");
    std::vector<std::string> existing;
    existing.reserve(allChapters.size());
    // A null candidate keeps an empty placeholder so that the indexes still match allChapters; the
    // pointer test in the search stops a saved empty name from matching it.
    for (const Chapter* candidate : allChapters) existing.push_back(candidate ? names_.ChapterName(*candidate) : "");
    for (std::size_t i = 0; i < count; ++i) {
      const Json& name = (*names)[i];
      if (!name.is_string()) Malformed("chapterNames[" + std::to_string(i) + "] is " + name.dump());
      // Parsed before the name is looked up, so a malformed entry fails the load even when its
      // chapter no longer exists.
      const ChapterStats entry = ParseStats((*stats)[i], "chapterStats[" + std::to_string(i) + "]");
      const Chapter* chapter = nullptr;
      for (std::size_t c = 0; c < allChapters.size(); ++c)
        if (allChapters[c] && existing[c] == name.get_ref<const std::string&>()) {
          chapter = allChapters[c];
          break;
        }
      if (!chapter) continue;
      // Duplicates are compared by the chapter found, after unknown names were dropped; an unknown
      // name that appears twice is therefore skipped twice, not refused.
      for (const Entry& earlier : loaded)
        if (earlier.first == chapter) Malformed("the chapter `" + name.get<std::string>() + "` is named twice");
      loaded.emplace_back(chapter, entry);
    }
  }
  // Everything that can reject the text lies above, so a failed load leaves the old table
  // untouched. From here on, references handed out from the old table are no longer valid.
  entries_ = std::move(loaded);
  initialized_ = true;
}

void GameStats::Clear() {
  entries_.clear();
  initialized_ = true;
}

ChapterStats& GameStats::GetChapterStats(const Chapter* chapter) {
  RequireInitialized();
  if (!chapter) throw std::invalid_argument("Value cannot be null. (Parameter 'chapter')");
  return EntryOf(*chapter);
}

void GameStats::UpdateChapterPlayTime(const Chapter* c, float deltaTime) {
  RequireInitialized();
  if (!c) throw std::invalid_argument("Chapter can not be null. (Parameter 'c')");
  if (!std::isfinite(deltaTime))
    throw std::invalid_argument("A chapter's play time grows by a finite number of seconds, not " +
                                savefile::FormatFloat(deltaTime) + ".");
  EntryOf(*c).chapterPlayTimeSeconds += deltaTime;
}

// Each start adds one and sets the time back to zero: an entry with 2 starts and 41.5 seconds
// becomes 3 starts and 0 seconds. A null chapter, as when play leaves for no chapter, changes
// nothing.
void GameStats::OnChapterStarted(const Chapter* chapter) {
  RequireInitialized();
  if (!chapter) return;
  ChapterStats& stats = EntryOf(*chapter);
  ++stats.timesStarted;
  stats.chapterPlayTimeSeconds = 0;
}

void GameStats::RequireInitialized() const {
  if (!initialized_) throw NotInitializedException();
}

ChapterStats& GameStats::EntryOf(const Chapter& chapter) {
  for (Entry& entry : entries_)
    if (entry.first == &chapter) return entry.second;
  // Appending to a deque leaves references to its other elements valid, so an entry obtained
  // earlier can still be used after new chapters are added; a vector could move them.
  return entries_.emplace_back(&chapter, ChapterStats{}).second;
}

}  // namespace orvo
