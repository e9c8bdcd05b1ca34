#pragma once
// What the translation service and the views ask of a translation table.
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/application.h"

namespace orvo {

// One text of one label in one language, as stored in the table (escaped).
struct TranslationEntry {
  std::string label;
  engine::SystemLanguage lang = engine::SystemLanguage::English;
  std::string value;

  // "<label>;<language name>;<value>"
  std::string ToString() const { return label + ";" + std::string(engine::LanguageName(lang)) + ";" + value; }
  friend bool operator==(const TranslationEntry&, const TranslationEntry&) = default;
};

class ITranslationFile {
 public:
  virtual ~ITranslationFile() = default;
  // The label's text in the current language, ready to show. Never fails: a label or a text that
  // the table lacks gives a marked text instead.
  virtual std::string Translate(std::string_view label) const = 0;
  // Every character (code point) that occurs in that language's texts as stored, e.g. to build a
  // font atlas for it.
  virtual std::set<char32_t> GetAllUniqueCharacters(engine::SystemLanguage langArg) const = 0;
  virtual engine::SystemLanguage Language() const = 0;
};

}  // namespace orvo
