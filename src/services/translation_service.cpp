/*
 * Turns labels into on-screen strings by asking the table in force, and lets that table be swapped
 * while the service lives. With no table, a label comes back as its own text.
 */
#include "services/translation_service.h"

#include "framework/exceptions.h"
#include "platform/log/log.h"
#include "services/translation_file.h"

namespace orvo {

TranslationService::TranslationService(mediation::Dispatcher& dispatcher,
                                       std::shared_ptr<const ITranslationFile> translationFile)
    : dispatcher_(dispatcher), currentTranslationFile_(std::move(translationFile)) {}

TranslatedString TranslationService::Translate(const std::string& label) {
  if (!currentTranslationFile_) {
    log::Warning("Current translation file is null, not translating " + label);
    return TranslatedString(label, label, engine::SystemLanguage::Unknown);
  }
  return TranslatedString(label, currentTranslationFile_->Translate(label), currentTranslationFile_->Language());
}

// With `forceChange` off, a call succeeds only while no table is held. A null `loadFile` is
// accepted and leaves labels showing untranslated.
void TranslationService::ResetTranslationFile(std::shared_ptr<const ITranslationFile> loadFile, bool forceChange) {
  if (currentTranslationFile_ && !forceChange)
    throw TranslationException("Changing languages more than once not supported right now.");
  currentTranslationFile_ = std::move(loadFile);
}

}  // namespace orvo
