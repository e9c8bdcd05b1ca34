#pragma once
// The translation table: every label with its text in each configured language, read from the
// engine's file and merged with the game's.
//
// A file is ";"-separated UTF-8 text, one line per label:
//   <free>;<free>;English;Polish          the header: two free columns, then language names
//   label.door;The hall door;Door;Drzwi   label;comment;one text per header language
// Header languages are names of engine::SystemLanguage in exact case, or their numbers, and may
// come in any order; only the configured languages are read. A text holding a double quote is
// wrapped in double quotes; inside, `""` is one quote, `\n` a line break and `\nbs` a no-break
// space. Only the last line may be blank. A label is defined once across all merged files.
//
// Texts are kept as written (escaped) and unescaped when translated.
#include <array>
#include <exception>
#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "content/references.h"
#include "platform/engine/application.h"
#include "services/translation_file.h"

namespace orvo {

class TranslationFileMerged final : public ITranslationFile {
 public:
  static constexpr char SEPARATOR = ';';
  static constexpr std::string_view LABEL_PREFIX = "label.";

  // An empty table; the first load sets its languages. Loading both files into one of these with
  // LoadMoreLabels keeps whatever was good when either file is damaged.
  TranslationFileMerged();
  // Read one file. A bad line throws TranslationFileException naming the file, line and column.
  TranslationFileMerged(const content::TextAsset& textAsset, std::span<const engine::SystemLanguage> configLanguages);
  TranslationFileMerged(std::string_view fileName, std::string_view text, std::span<const engine::SystemLanguage> configLanguages);
  // Read lines that have no file: a bad line throws its TranslationLineException.
  TranslationFileMerged(const std::vector<std::string>& allLines, std::span<const engine::SystemLanguage> configLanguages);

  // Merges another file into the table. The languages stay those of the first load. Every good
  // line is kept, those after a bad one too; then the first bad line is thrown as a
  // TranslationFileException ("Error occured when loading translation file `…`.").
  void LoadMoreLabels(const content::TextAsset& textAsset, std::span<const engine::SystemLanguage> configLanguages);
  void LoadMoreLabels(std::string_view fileName, std::string_view text, std::span<const engine::SystemLanguage> configLanguages);

  // ITranslationFile
  std::string Translate(std::string_view label) const override;
  std::set<char32_t> GetAllUniqueCharacters(engine::SystemLanguage langArg) const override;
  engine::SystemLanguage Language() const override { return currentLanguage_; }

  // The label's text in `lang`, unescaped. A blank text gives "<Missing translation for
  // <language>> <label>"; a label the table lacks logs "Label `<label>` not found in
  // translations." (once per label) and gives "<Not added to translations> <label>" with
  // translation checks on, else the label itself.
  std::string Translate(std::string_view label, engine::SystemLanguage lang) const;

  engine::SystemLanguage CurrentLanguage() const { return currentLanguage_; }
  // A language that is not configured selects English.
  void SetCurrentLanguage(engine::SystemLanguage language);
  // GameSettings.enableTranslationChecks; on unless switched off.
  bool translationChecks() const { return translationChecks_; }
  void SetTranslationChecks(bool enabled) { translationChecks_ = enabled; }

  // The configured languages, in the settings' order.
  const std::vector<engine::SystemLanguage>& languages() const { return languages_; }
  bool IsConfigured(engine::SystemLanguage language) const;
  bool ContainsLabel(std::string_view label) const;
  // Every label, in the order they were added.
  std::vector<std::string> lines() const;
  std::size_t labelCount() const { return rows_.size(); }
  // The comment of the label's line; none when it has none.
  std::optional<std::string_view> Comment(std::string_view label) const;

  // The stored (escaped) English text. Throws LabelNotFoundException for a missing label, and
  // TranslationException when English is not configured.
  std::string GetEnglishValueForLabel(std::string_view label) const;
  // An entry for every blank text: labels in table order, each in language order.
  std::vector<TranslationEntry> GetEmptyTranslationEntries() const;

  // Not blank and starting with "label.".
  static bool IsLabel(std::string_view label);
  // The header's languages in column order. Throws TranslationException for a column that names
  // no language, or a language named twice.
  static std::vector<engine::SystemLanguage> GetLanguagesFromFirstLine(std::string_view firstLine);

  // Editing, for authoring tools.
  // AddTranslation(label, comment of the label if any, language, text, false) for each pair.
  void AddLabelsWithTranslations(const std::vector<std::pair<std::string, std::string>>& translations,
                                 const std::unordered_map<std::string, std::string>& comments,
                                 engine::SystemLanguage languageOfTranslations);
  void AddTranslation(const std::string& label, const std::optional<std::string>& comment,
                      engine::SystemLanguage language, const std::string& translationsElValue, bool overridePrevious);
  // Throws TranslationException "Label <label> not found in translations. Can not remove it.".
  void RemoveLabel(const std::string& notUsedLabel);
  // Sets the stored text. Throws LabelNotFoundException, or TranslationException for a language
  // that is not configured.
  void SetText(const TranslationEntry& entry);

  // The form a text is stored in, and back. Escape doubles inner quotes so that Unescape gives the
  // same text back.
  static std::string Escape(std::string_view value);
  static std::string Unescape(std::string_view value);

 private:
  struct Row {
    std::string label;
    std::vector<std::string> texts;  // one per configured language, in languages_ order
  };
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using LabelIndex = std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>>;

  // Loads every good line; returns the bad ones (each a TranslationLineException), first first.
  std::vector<std::exception_ptr> Load(std::span<const std::string_view> allLines,
                                       std::span<const engine::SystemLanguage> configLanguages);
  void LoadFile(std::string_view fileName, std::string_view text, std::span<const engine::SystemLanguage> configLanguages);
  // Adds the line's label, or throws with the place of the fault; a bad line adds nothing.
  void LoadLine(std::string_view line, std::span<const std::size_t> columns, std::vector<std::string_view>& cells);
  int PlaceOf(engine::SystemLanguage language) const;
  const Row* Find(std::string_view label) const;
  Row& AddRow(std::string label);

  std::vector<engine::SystemLanguage> languages_;
  std::array<int, static_cast<std::size_t>(engine::SystemLanguage::Unknown) + 1> places_;
  std::vector<Row> rows_;
  LabelIndex index_;
  std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> comments_;
  engine::SystemLanguage currentLanguage_ = engine::SystemLanguage::English;
  bool translationChecks_ = true;
  mutable std::unordered_set<std::string, StringHash, std::equal_to<>> warnedLabels_;
};

}  // namespace orvo
