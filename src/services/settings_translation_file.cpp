/*
 * Turns the label files, the offered languages and the stored language into one shared table.
 * GetTranslationFile returns the cached table or has Build make one, with StoredLanguage choosing
 * the language and LoadInto reading each file. TranslationReloader replaces the cached table and
 * hands the new one to the translation service.
 */
#include "services/settings_translation_file.h"

#include <exception>
#include <string>

#include "framework/settings/framework_settings.h"
#include "framework/settings/game_settings.h"
#include "platform/log/log.h"
#include "services/translation_service.h"
#include "state/preferences_service.h"

namespace orvo {

namespace {

void LoadInto(TranslationFileMerged& table, const content::TextAsset& file,
              std::span<const engine::SystemLanguage> languages) {
  if (file.empty()) return;
  // Caught for each file, not in Build, so a throw from the engine file skips neither the game
  // file nor the language set afterwards. Anything not derived from std::exception still passes
  // through.
  try {
    table.LoadMoreLabels(file, languages);
  } catch (const std::exception& e) {
    log::Error(e.what());
  }
}

}  // namespace

SettingsTranslationFile::SettingsTranslationFile(const GameSettings& gameSettings,
                                                 const FrameworkSettings* frameworkSettings,
                                                 const IPreferencesService& preferences,
                                                 const engine::Application& application)
    : gameSettings_(gameSettings),
      frameworkSettings_(frameworkSettings),
      preferences_(preferences),
      application_(application) {}

std::shared_ptr<TranslationFileMerged> SettingsTranslationFile::GetTranslationFile() {
  // Inside the editor the cached pointer is replaced on each call, so two calls return different
  // tables.
  if (translationFileObject_ && !application_.isEditor()) return translationFileObject_;
  static const content::TextAsset kNoFile;
  translationFileObject_ =
      Build(frameworkSettings_ ? frameworkSettings_->frameworkTranslationFile : kNoFile, gameSettings_.translationFile,
            gameSettings_.languages, gameSettings_.enableTranslationChecks, StoredLanguage(preferences_, application_));
  return translationFileObject_;
}

std::shared_ptr<TranslationFileMerged> SettingsTranslationFile::ReloadTranslationFile() {
  // Without the reset, GetTranslationFile would return the cached table outside the editor. If the
  // build throws, the cache stays empty and the next call builds again.
  translationFileObject_.reset();
  return GetTranslationFile();
}

engine::SystemLanguage SettingsTranslationFile::StoredLanguage(const IPreferencesService& preferences,
                                                               const engine::Application& application) {
  try {
    return preferences.GetLanguage(application.systemLanguage());
  } catch (const std::exception& e) {
    log::Warning(std::string(e.what()) + " The device's language, " +
                 std::string(engine::LanguageName(application.systemLanguage())) + ", is used instead.");
    return application.systemLanguage();
  }
}

std::shared_ptr<TranslationFileMerged> SettingsTranslationFile::Build(
    const content::TextAsset& engineFile, const content::TextAsset& gameFile,
    std::span<const engine::SystemLanguage> languages, bool translationChecks, engine::SystemLanguage language) {
  auto table = std::make_shared<TranslationFileMerged>();
  table->SetTranslationChecks(translationChecks);
  LoadInto(*table, engineFile, languages);
  LoadInto(*table, gameFile, languages);
  table->SetCurrentLanguage(language);
  return table;
}

TranslationReloader::TranslationReloader(std::shared_ptr<SettingsTranslationFile> files,
                                         std::shared_ptr<ITranslationService> service)
    : files_(std::move(files)), service_(std::move(service)) {}

// The service is handed the very object that files_ has just cached.
void TranslationReloader::ReloadTranslationFile() { service_->ResetTranslationFile(files_->ReloadTranslationFile(), true); }

}  // namespace orvo
