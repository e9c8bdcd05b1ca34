// The check of labels: every label the content names has a text in every language of the game.
// Nothing to check while the game has no translation table.
#include <exception>
#include <memory>
#include <string_view>

#include "content/assets.h"
#include "content_check.h"
#include "framework/settings/framework_settings.h"
#include "framework/settings/game_settings.h"
#include "runtime/game_session.h"
#include "services/translation_file_merged.h"

namespace orvo::play {
namespace {

// The fields that hold a label, as type and field; a part with labels of its own adds its rows.
struct LabelField {
  std::string_view type;
  std::string_view field;
};
constexpr LabelField kLabelFields[] = {{"Chapter", "nameLabel"}, {"Item", "nameText"}};

bool IsLabelField(const CheckedContent::FieldSeen& seen) {
  for (const LabelField& f : kLabelFields)
    if (seen.typeName == f.type && seen.name == f.field) return true;
  return false;
}

// The game's table as it plays: the engine's file, then the game's, in the game's languages.
std::unique_ptr<TranslationFileMerged> LoadTable(const CheckedContent& content, Problems& problems) {
  const GameSettings& settings = *content.settings;
  if (settings.translationFile.empty()) return nullptr;
  auto table = std::make_unique<TranslationFileMerged>();
  const auto merge = [&](const content::TextAsset& file) {
    if (file.empty()) return;
    try {
      table->LoadMoreLabels(file, settings.languages);
    } catch (const std::exception& e) {
      problems.Add(e.what());
    }
  };
  try {
    if (const auto* framework = content.session->assets().Load<FrameworkSettings>(
            content::Assets::ResourcePath(FrameworkSettings::RESOURCE_NAME)))
      merge(framework->frameworkTranslationFile);
  } catch (const std::exception&) {
    // A framework record that does not load is reported where it is read.
  }
  merge(settings.translationFile);
  return table;
}

}  // namespace

void CheckLabels(const CheckedContent& content, Problems& problems) {
  if (!content.settings) return;
  const std::unique_ptr<TranslationFileMerged> table = LoadTable(content, problems);
  if (!table) return;
  const auto empty = table->GetEmptyTranslationEntries();
  for (const CheckedContent::FieldSeen& seen : content.fields) {
    if (!IsLabelField(seen) || seen.value.empty()) continue;
    if (!table->ContainsLabel(seen.value)) {
      problems.Add(seen.place, "the label `" + seen.value + "` has no text: no translation table defines it");
      continue;
    }
    for (const TranslationEntry& entry : empty)
      if (entry.label == seen.value)
        problems.Add(seen.place, "the label `" + seen.value + "` has no text in " +
                                     std::string(engine::LanguageName(entry.lang)));
  }
}

}  // namespace orvo::play
