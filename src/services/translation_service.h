#pragma once
// On-screen text in the player's language: labels become TranslatedStrings through the table in
// force, which the settings replace when the player picks another language.
#include <memory>
#include <string>

#include "services/translated_string.h"

namespace orvo {

namespace mediation {
class Dispatcher;
}  // namespace mediation

class ITranslationFile;

class ITranslationService {
 public:
  virtual ~ITranslationService() = default;
  // The label's text in the table's current language; never fails for a label the table lacks
  // (the table marks it instead).
  virtual TranslatedString Translate(const std::string& label) = 0;
  // Puts another table in force. Throws TranslationException "Changing languages more than once
  // not supported right now." when one is in force already and `forceChange` is off.
  virtual void ResetTranslationFile(std::shared_ptr<const ITranslationFile> loadFile, bool forceChange) = 0;
};

class TranslationService final : public ITranslationService {
 public:
  // `translationFile` may be null: labels then show as they are, with a warning each.
  TranslationService(mediation::Dispatcher& dispatcher, std::shared_ptr<const ITranslationFile> translationFile);

  TranslatedString Translate(const std::string& label) override;
  void ResetTranslationFile(std::shared_ptr<const ITranslationFile> loadFile, bool forceChange) override;

  const ITranslationFile* currentTranslationFile() const { return currentTranslationFile_.get(); }
  mediation::Dispatcher& dispatcher() const { return dispatcher_; }

 private:
  mediation::Dispatcher& dispatcher_;
  std::shared_ptr<const ITranslationFile> currentTranslationFile_;
};

}  // namespace orvo
