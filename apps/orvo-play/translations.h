#pragma once
// `orvo-play translations CONTENT_DIR`: what a translator needs to know about a game's
// translation tables. It reads the engine's file and the game's as the game merges them, and
// reports, for each language the game offers, how many labels have a text and which have none,
// then the labels the content uses (any text of a scene, template or record file that starts
// with "label.", and the engine's own labels) that no file defines.
#include <filesystem>
#include <ostream>

namespace orvo::play {

struct TranslationsOptions {
  std::filesystem::path content;
  // Missing texts and undefined labels fail the run.
  bool strict = false;
};

// Exit codes: 0 reported (with `strict`: and nothing is missing); 1 with `strict`, a label lacks
// a text or is used but not defined; 2 the folder cannot be read, or a translation file or a
// content file is damaged (the message names the file, the line and the column).
int ReportTranslations(const TranslationsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace orvo::play
