#pragma once
// What both analytics mediators report about a chapter when it starts and when it is left: its
// place among the settings' chapters, its name, how often it was started and how long it was
// played, and the fixed values the analytics services expect of a level.
#include <cstdint>
#include <optional>

#include "online/analytics.h"

namespace orvo {

class Chapter;
class GameSettings;

// The play statistics of the chapters, as analytics reads them. The game's statistics implement it
// (the run's statistics are bound to it in the game's tables); without them the counts and times
// are not reported.
class IChapterPlayStats {
 public:
  virtual ~IChapterPlayStats() = default;
  virtual std::int32_t TimesStarted(const Chapter& chapter) = 0;
  virtual float PlayTimeSeconds(const Chapter& chapter) = 0;
};

// The two rules of the finish event's "progress".
enum class ChapterProgressRule {
  // Always 100.
  Complete,
  // 100 when the game moves on into a next chapter, 0 when it leaves the story.
  ByNextChapter,
};

// "level_number" (the chapter's place in the settings' chapters, from 1; 0 for a chapter they do
// not list), "level_name", "level_count" (when there are statistics), "level_diff", "level_loop",
// "level_random", "level_type", "game_mode".
AnalyticsParameters ChapterParameters(const GameSettings& settings, const Chapter& chapter, IChapterPlayStats* stats);
// The chapter's parameters, then "result" ("win" when there is a next chapter, "leave" otherwise),
// "time" (whole seconds played, when there are statistics), "progress" and "continue".
AnalyticsParameters ChapterFinishParameters(const GameSettings& settings, const Chapter& chapter,
                                            const Chapter* nextChapter, IChapterPlayStats* stats,
                                            ChapterProgressRule progress);

}  // namespace orvo
