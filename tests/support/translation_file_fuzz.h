#pragma once
// The fuzz entry for translation files: any bytes as the game's file merged over a small engine
// file, then every reading of the result. Any exception other than a TranslationException, and any
// crash or sanitizer report, is a fault. A libFuzzer harness only has to say
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//     return orvo::test::FuzzTranslationFile(data, size);
//   }
// and link orvo_game (calling log::SetConsole(log::ConsoleMode::Off) once first keeps it fast).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/application.h"
#include "services/string_extensions.h"
#include "services/translation_errors.h"
#include "services/translation_file_merged.h"
#include "services/word_wrap.h"

namespace orvo::test {

inline int FuzzTranslationFile(const std::uint8_t* data, std::size_t size) {
  using engine::SystemLanguage;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<SystemLanguage> languages{SystemLanguage::Polish, SystemLanguage::English};

  TranslationFileMerged table("engine.txt", "Key;Comment;English;Polish\nlabel.ok;;OK;Dobrze\n", languages);
  try {
    table.LoadMoreLabels("fuzz.txt", bytes, languages);
  } catch (const TranslationException&) {
    // Damaged input is expected; what was good must still read below.
  }
  table.SetCurrentLanguage(SystemLanguage::Polish);
  for (const std::string& label : table.lines()) {
    const std::string shown = table.Translate(label);
    WordWrap::Wrap(shown, 12, 5);
    StringExtensions::SubstringNoExceptions(StringExtensions::ReplaceNoBreakTags(shown), 7);
    table.Translate(label, SystemLanguage::English);
    table.GetEnglishValueForLabel(label);
  }
  table.GetAllUniqueCharacters(SystemLanguage::Polish);
  table.GetEmptyTranslationEntries();

  // The same bytes as lines of their own, and through the text utilities.
  try {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', from)) {
      lines.emplace_back(bytes.substr(from, at - from));
      from = at + 1;
    }
    lines.emplace_back(bytes.substr(from));
    const TranslationFileMerged fromLines(lines, languages);
    for (const std::string& label : fromLines.lines()) fromLines.Translate(label);
  } catch (const TranslationException&) {
  }
  TranslationFileMerged::Unescape(bytes);
  TranslationFileMerged::Unescape(TranslationFileMerged::Escape(bytes));
  WordWrap::Wrap(bytes, static_cast<int>(size % 40), 1 + static_cast<int>(size % 7));
  StringExtensions::GetFileName(bytes);
  return 0;
}

}  // namespace orvo::test
