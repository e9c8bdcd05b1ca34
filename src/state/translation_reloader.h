#pragma once
// Puts a new translation table in force after the player chose another language: built again
// from the settings, in the language now stored. The settings mediator asks for it; the layer of
// the translation service, above this one, does it.
namespace orvo {

class ITranslationReloader {
 public:
  virtual ~ITranslationReloader() = default;
  virtual void ReloadTranslationFile() = 0;
};

}  // namespace orvo
