#pragma once
// The game's translation table as the settings describe it: the engine's labels
// (`Framework Settings` -> frameworkTranslationFile) with the game's (`Game Settings` ->
// translationFile) merged in, reading only the languages the game offers, shown in the language
// the player chose (the stored one, else the device's).
//
// A damaged file costs only its bad lines: each file loads on its own, every good line of both
// is kept, and the error (file, line and column) goes to the log.
#include <memory>
#include <span>

#include "content/references.h"
#include "platform/engine/application.h"
#include "services/translation_file_merged.h"
#include "state/translation_reloader.h"

namespace orvo {

class FrameworkSettings;
class GameSettings;
class IPreferencesService;
class ITranslationService;

class SettingsTranslationFile {
 public:
  // All must outlive the object. Without `frameworkSettings` the table has no engine labels.
  SettingsTranslationFile(const GameSettings& gameSettings, const FrameworkSettings* frameworkSettings,
                          const IPreferencesService& preferences, const engine::Application& application);

  // The table built last; a new one when none was built yet, and every time inside the
  // authoring editor, where the files change while the game runs.
  std::shared_ptr<TranslationFileMerged> GetTranslationFile();
  // Forgets the table built last and builds a new one.
  std::shared_ptr<TranslationFileMerged> ReloadTranslationFile();

  // The stored language, else the device's. A stored text that names no language is logged as a
  // warning and the device's language is used: a damaged preference must not stop the game.
  static engine::SystemLanguage StoredLanguage(const IPreferencesService& preferences,
                                               const engine::Application& application);

  // An empty table with the checks switched as asked, the engine file loaded, then the game file
  // (either may be empty: no file), then the current language set.
  static std::shared_ptr<TranslationFileMerged> Build(const content::TextAsset& engineFile,
                                                      const content::TextAsset& gameFile,
                                                      std::span<const engine::SystemLanguage> languages,
                                                      bool translationChecks, engine::SystemLanguage language);

 private:
  const GameSettings& gameSettings_;
  const FrameworkSettings* frameworkSettings_;
  const IPreferencesService& preferences_;
  const engine::Application& application_;
  std::shared_ptr<TranslationFileMerged> translationFileObject_;
};

// The settings mediator's reload: the table built again and handed to the translation service.
class TranslationReloader final : public ITranslationReloader {
 public:
  TranslationReloader(std::shared_ptr<SettingsTranslationFile> files, std::shared_ptr<ITranslationService> service);
  void ReloadTranslationFile() override;

 private:
  std::shared_ptr<SettingsTranslationFile> files_;
  std::shared_ptr<ITranslationService> service_;
};

}  // namespace orvo
