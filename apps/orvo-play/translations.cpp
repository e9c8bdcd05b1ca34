/*
 * Loads a game's settings through a GameSession, fills one TranslationFileMerged from the
 * framework's file and then the game's, and compares that table with the labels found in use.
 * Coverage per language comes from the table alone; the undefined labels come from `used`, a map
 * from label to the places that name it, filled with the engine's own labels and then by a walk
 * over the content's JSON. A missing folder or missing settings end the run at once with 2. A
 * damaged translation or content file only sets the code to 2, and the report goes on with
 * whatever could be read.
 */
#include "translations.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/json_file.h"
#include "content/load_error.h"
#include "framework/settings/framework_settings.h"
#include "framework/settings/game_settings.h"
#include "frontend/start_commands.h"
#include "runtime/game_session.h"
#include "services/popup_service.h"
#include "services/translation_errors.h"
#include "services/translation_file_merged.h"

namespace orvo::play {
namespace {

namespace fs = std::filesystem;

// The labels the engine's code asks for, whatever the content says.
std::vector<std::string> EngineLabels() {
  // Kept by hand: a label the engine asks for but that is not listed here is checked only if some
  // content file happens to name it too.
  return {std::string(PopupService::OK_BUTTON_LABEL),
          std::string(PopupService::EXIT_GAME_TITLE_LABEL),
          std::string(PopupService::EXIT_GAME_MESSAGE_LABEL),
          std::string(PopupService::EXIT_GAME_OK_BUTTON_LABEL),
          std::string(PopupService::UKRAINE_TITLE_LABEL),
          std::string(InformAboutOverridingGameCommand::TITLE_LABEL),
          std::string(InformAboutOverridingGameCommand::MESSAGE_LABEL)};
}

bool IsContentFile(const fs::path& path) {
  // The comparison is case-sensitive, so `Menu.SCENE` is passed over.
  const std::string extension = path.extension().string();
  return extension == ".scene" || extension == ".template" || extension == ".asset";
}

// Every label among a file's texts, with where it stands ("objects[0].components[1].text").
void CollectLabels(const content::Json& value, const std::string& place, const std::string& file,
                   std::map<std::string, std::vector<std::string>>& used) {
  // Only values are tested, never object keys. For {"objects": [{"text": "label.ok"}]} in
  // Assets/a.scene, `place` grows from "" to "objects", "objects[0]" and "objects[0].text", and
  // the entry reads "Assets/a.scene: objects[0].text". A label used twice in one file gets two
  // entries.
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (TranslationFileMerged::IsLabel(text)) used[text].push_back(file + ": " + (place.empty() ? "(top)" : place));
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) CollectLabels(value[i], place + "[" + std::to_string(i) + "]", file, used);
  } else if (value.is_object()) {
    for (const auto& [key, element] : value.items())
      CollectLabels(element, place.empty() ? key : place + "." + key, file, used);
  }
}

// The content-relative paths of every scene, template and record file, in a stable order.
std::vector<std::string> ContentFiles(const fs::path& root) {
  std::vector<std::string> files;
  for (const char* top : {"Assets", "Bundles"}) {
    // With an error code, a folder that is not there counts as no directory instead of throwing,
    // so content with only one of the two is accepted.
    std::error_code ec;
    if (!fs::is_directory(root / top, ec)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
      if (entry.is_regular_file() && IsContentFile(entry.path()))
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  // Directory iteration has no defined order; sorting keeps two reports on the same content
  // comparable.
  std::sort(files.begin(), files.end());
  return files;
}

std::string Names(const std::vector<engine::SystemLanguage>& languages) {
  std::string names;
  for (const engine::SystemLanguage language : languages)
    names += (names.empty() ? "" : ", ") + std::string(engine::LanguageName(language));
  return names.empty() ? "none" : names;
}

}  // namespace

int ReportTranslations(const TranslationsOptions& options, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(options.content, ec)) {
    err << "orvo-play translations: the content folder `" << options.content.string() << "` does not exist.\n";
    return 2;
  }
  // Declared outside the try block because the settings pointers come from the session's assets
  // and are read until the end of the function.
  std::unique_ptr<GameSession> session;
  const GameSettings* settings = nullptr;
  const FrameworkSettings* frameworkSettings = nullptr;
  try {
    session = std::make_unique<GameSession>(SessionOptions{options.content, {}, {}, 0, {}, {}});
    settings = session->assets().LoadResource<GameSettings>(GameSettings::RESOURCE_NAME);
    frameworkSettings = session->assets().LoadResource<FrameworkSettings>(FrameworkSettings::RESOURCE_NAME);
  } catch (const std::exception& e) {
    err << "orvo-play translations: cannot read `" << options.content.string() << "`: " << e.what() << "\n";
    return 2;
  }
  // The game's settings are required, while absent framework settings only leave their file out of
  // the loop below.
  if (!settings) {
    err << "orvo-play translations: `" << options.content.string() << "` has no "
        << content::Assets::ResourcePath(GameSettings::RESOURCE_NAME) << ".\n";
    return 2;
  }

  int code = 0;
  TranslationFileMerged table;
  table.SetTranslationChecks(settings->enableTranslationChecks);
  std::vector<std::pair<std::string, std::size_t>> files;
  for (const content::TextAsset* file :
       {frameworkSettings ? &frameworkSettings->frameworkTranslationFile : nullptr, &settings->translationFile}) {
    if (!file || file->empty()) continue;
    // A file is credited with the growth of the table: if the count is 120 after the first file
    // and 150 after the second, the lines say 120 and 30, and they add up to the total in the
    // heading.
    const std::size_t before = table.labelCount();
    try {
      table.LoadMoreLabels(*file, settings->languages);
    } catch (const TranslationFileException& e) {
      for (const TranslationProblem& problem : e.problems())
        err << file->path << ":" << problem.line << ":" << problem.column << ": " << problem.problem << "\n";
      code = 2;
    }
    // Reached after a caught exception as well, so a damaged file is still listed, with the labels
    // it added before loading failed.
    files.emplace_back(file->path, table.labelCount() - before);
  }

  out << "Translations of `" << session->game().name << "`: " << table.labelCount() << " labels in "
      << files.size() << (files.size() == 1 ? " file" : " files") << ", languages " << Names(table.languages()) << "\n";
  for (const auto& [path, count] : files) out << "  " << path << ": " << count << " labels\n";
  if (files.empty()) out << "  (the settings name no translation file)\n";

  // One entry stands for a label in one language, so a label without text in two languages appears
  // twice and is counted once under each. With 150 labels and 3 entries for a language, its line
  // says "147 of 150".
  const std::vector<TranslationEntry> empty = table.GetEmptyTranslationEntries();
  for (const engine::SystemLanguage language : table.languages()) {
    std::vector<std::string> missing;
    for (const TranslationEntry& entry : empty)
      if (entry.lang == language) missing.push_back(entry.label);
    out << engine::LanguageName(language) << ": " << table.labelCount() - missing.size() << " of "
        << table.labelCount() << " labels have a text\n";
    for (const std::string& label : missing) out << "  no text: " << label << "\n";
  }

  std::map<std::string, std::vector<std::string>> used;
  for (const std::string& label : EngineLabels()) used[label].push_back("the engine");
  for (const std::string& file : ContentFiles(options.content)) {
    // The try is inside the loop so that one unreadable file costs only its own labels and the
    // remaining files are still searched.
    try {
      CollectLabels(content::ParseJson(file, content::ReadContentFile(options.content, file)), "", file, used);
    } catch (const std::exception& e) {
      err << e.what() << "\n";
      code = 2;
    }
  }
  std::vector<std::string> undefined;
  for (const auto& [label, places] : used)
    if (!table.ContainsLabel(label)) undefined.push_back(label);
  out << used.size() << " labels used by the engine and the content; ";
  if (undefined.empty()) {
    out << "every one is defined\n";
  } else {
    out << undefined.size() << " defined by no file:\n";
    for (const std::string& label : undefined) {
      out << "  " << label << "\n";
      for (const std::string& place : used[label]) out << "    used in " << place << "\n";
    }
  }

  // Damage outranks gaps: `strict` can turn 0 into 1 but never replaces a 2.
  if (code == 0 && options.strict && (!empty.empty() || !undefined.empty())) code = 1;
  return code;
}

}  // namespace orvo::play
