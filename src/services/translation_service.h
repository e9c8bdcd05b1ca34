#pragma once
// On-screen text in the player's language. Only the operations that the parts of the game built so
// far call are declared; the service itself comes with the translation table.
#include <string>

namespace orvo {

class ITranslationService {
 public:
  virtual ~ITranslationService() = default;
  // The text of a label in the current language.
  virtual std::string Translate(const std::string& label) = 0;
};

}  // namespace orvo
