/*
 * Builds the parameter sets for a chapter's start and finish. The finish set begins as the start
 * set and adds the outcome, so both events describe the chapter in the same way. Statistics are
 * optional, and a null pointer leaves out the entries that need them.
 */
#include "online/chapter_analytics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "framework/settings/game_settings.h"
#include "scenes/chapter.h"

namespace orvo {

namespace {

std::int64_t WholeSeconds(float seconds) {
  // NaN and infinity have no integer value to convert to, so they count as 0.
  if (!std::isfinite(seconds)) return 0;
  const double truncated = std::trunc(static_cast<double>(seconds));
  // 59.9 gives 59, a negative time gives 0, and a huge one stops at 2147483647, which a double
  // holds exactly and a float does not.
  return static_cast<std::int64_t>(std::clamp(truncated, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

AnalyticsParameters ChapterParameters(const GameSettings& settings, const Chapter& chapter, IChapterPlayStats* stats) {
  const auto at = std::find(settings.chapters.begin(), settings.chapters.end(), &chapter);
  // The third chapter is at offset 2 and gets number 3, which leaves 0 free to mean not listed.
  const std::int64_t number = at == settings.chapters.end() ? 0 : (at - settings.chapters.begin()) + 1;
  AnalyticsParameters parameters;
  parameters.Set("level_number", number);
  parameters.Set("level_name", chapter.name());
  if (stats) parameters.Set("level_count", std::int64_t{stats->TimesStarted(chapter)});
  parameters.Set("level_diff", "standard");
  parameters.Set("level_loop", "1");
  parameters.Set("level_random", false);
  parameters.Set("level_type", "chapter");
  parameters.Set("game_mode", "classic");
  return parameters;
}

AnalyticsParameters ChapterFinishParameters(const GameSettings& settings, const Chapter& chapter,
                                            const Chapter* nextChapter, IChapterPlayStats* stats,
                                            ChapterProgressRule progress) {
  AnalyticsParameters parameters = ChapterParameters(settings, chapter, stats);
  parameters.Set("result", nextChapter ? "win" : "leave");
  if (stats) parameters.Set("time", WholeSeconds(stats->PlayTimeSeconds(chapter)));
  // Leaving without a next chapter gives "leave" with 100 under Complete, but "leave" with 0 under
  // ByNextChapter.
  const bool complete = progress == ChapterProgressRule::Complete || nextChapter;
  parameters.Set("progress", std::int64_t{complete ? 100 : 0});
  parameters.Set("continue", std::int64_t{0});
  return parameters;
}

}  // namespace orvo
