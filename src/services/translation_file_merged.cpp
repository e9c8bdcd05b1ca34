/*
 * Reads semicolon-separated tables into one row of texts per label and answers lookups from them.
 * Load matches the header's language columns to the configured languages, then LoadLine checks and
 * adds line after line, while faults are collected with their positions. Lookups rely on places_
 * giving a language's position in languages_ and in a row's texts, and on index_ giving a label's
 * position in rows_; comments_ is keyed by label on its own. Texts stay escaped as in the file
 * until Translate unescapes them. Once languages are configured they stay fixed, so each later
 * file must have a column for all of them.
 */
#include "services/translation_file_merged.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "platform/log/log.h"
#include "services/string_extensions.h"
#include "services/translation_errors.h"
#include "services/utf8_text.h"

namespace orvo {
namespace {

using engine::SystemLanguage;

// Counts the values from 0 up to and including Unknown, which bounds the indices used with
// places_.
constexpr std::size_t kLanguageCount = static_cast<std::size_t>(SystemLanguage::Unknown) + 1;

// A negative value turns into a huge unsigned number here and is rejected as well.
bool IsKnownLanguage(SystemLanguage language) { return static_cast<std::size_t>(language) < kLanguageCount; }

std::string Name(SystemLanguage language) { return std::string(engine::LanguageName(language)); }

// A fault of one line, with the byte of the line where it is.
class LineFault : public TranslationException {
 public:
  LineFault(const std::string& message, std::size_t byteOffset)
      : TranslationException(message), byteOffset_(byteOffset) {}
  std::size_t byteOffset() const { return byteOffset_; }

 private:
  std::size_t byteOffset_;
};

// Both views must look into the same buffer, with part inside whole; otherwise the pointer
// difference means nothing.
std::size_t OffsetIn(std::string_view whole, std::string_view part) {
  return static_cast<std::size_t>(part.data() - whole.data());
}

std::string_view WithoutLineEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  return text;
}

// N separators give N + 1 cells, so there is at least one even for an empty line. Double quotes do
// not shield a separator: it splits the text wherever it stands. The caller's vector is reused to
// spare an allocation per line.
void SplitColumns(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  std::size_t from = 0;
  for (std::size_t at = line.find(TranslationFileMerged::SEPARATOR); at != std::string_view::npos;
       at = line.find(TranslationFileMerged::SEPARATOR, from)) {
    cells.push_back(line.substr(from, at - from));
    from = at + 1;
  }
  cells.push_back(line.substr(from));
}

// The rest after the last newline is added too, so "a\nb\n" gives "a", "b" and an empty third
// line, and an empty text gives one empty line. A carriage return stays at the end of its line for
// WithoutLineEnd to remove.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t from = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  lines.push_back(text.substr(from));
  return lines;
}

// Accepts a language's name or its number in the enum. The whole cell must be digits: "12x" stops
// before the end and is refused, and the sign is tested apart because "-0" would parse as 0.
std::optional<SystemLanguage> ReadLanguage(std::string_view name) {
  if (auto language = engine::ParseLanguage(name)) return language;
  int number = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error == std::errc() && end == name.data() + name.size() && !name.empty() && name.front() != '-' &&
      number >= 0 && static_cast<std::size_t>(number) < kLanguageCount)
    return static_cast<SystemLanguage>(number);
  return std::nullopt;
}

struct HeaderLanguage {
  SystemLanguage language;
  std::size_t byteOffset;
};

// Languages start at the third column, after the label and the comment. A cell there either adds
// an entry or throws, so entry i is column i + 2, which Load relies on. A header of two columns or
// fewer gives an empty list.
std::vector<HeaderLanguage> ReadHeader(std::string_view header) {
  if (const std::size_t invalid = utf8text::FindInvalid(header); invalid != std::string_view::npos)
    throw LineFault("The first line is not valid UTF-8 text.", invalid);
  std::vector<std::string_view> cells;
  SplitColumns(header, cells);
  std::vector<HeaderLanguage> languages;
  for (std::size_t column = 2; column < cells.size(); ++column) {
    const std::string_view name = utf8text::Trim(cells[column]);
    // An empty name is located by its cell instead, so the offset does not depend on where an
    // empty trimmed view points.
    const std::size_t offset = name.empty() ? OffsetIn(header, cells[column]) : OffsetIn(header, name);
    const auto language = ReadLanguage(name);
    if (!language)
      throw LineFault(fmt::format("Column {} of the first line, `{}`, is not a language.", column + 1, name), offset);
    const bool twice = std::any_of(languages.begin(), languages.end(),
                                   [&](const HeaderLanguage& known) { return known.language == *language; });
    if (twice) throw LineFault(fmt::format("Language `{}` has two columns in the first line.", Name(*language)), offset);
    languages.push_back({*language, offset});
  }
  return languages;
}

// A TranslationLineException for the fault being handled, with that fault nested.
std::exception_ptr LocateFault(std::size_t lineIndex, std::string_view line, const LineFault& fault) {
  // Turns the byte offset into a character column from 1: a fault after "é;" is at byte 3, but in
  // column 3 only because two characters precede it.
  const std::size_t column = utf8text::CodePointCount(line.substr(0, fault.byteOffset())) + 1;
  const std::string message =
      lineIndex == 0 ? std::string(fault.what())
                     : fmt::format("Problem `{}` with line [{}]. Contents: `{}`.", fault.what(), lineIndex,
                                   WithoutLineEnd(line));
  // Must run inside a catch block, because throw_with_nested takes the exception being handled as
  // the nested one. Throwing and catching at once turns the result into a pointer that Load can
  // collect.
  try {
    std::throw_with_nested(TranslationLineException(message, lineIndex + 1, column, fault.what()));
  } catch (...) {
    return std::current_exception();
  }
}

}  // namespace

// Minus one marks a language as not configured. The other constructors delegate here first, so
// Load finds the array filled.
TranslationFileMerged::TranslationFileMerged() { places_.fill(-1); }

TranslationFileMerged::TranslationFileMerged(const content::TextAsset& textAsset,
                                             std::span<const SystemLanguage> configLanguages)
    : TranslationFileMerged(textAsset.path, textAsset.text(), configLanguages) {}

TranslationFileMerged::TranslationFileMerged(std::string_view fileName, std::string_view text,
                                             std::span<const SystemLanguage> configLanguages)
    : TranslationFileMerged() {
  LoadFile(fileName, text, configLanguages);
}

// With no file name to report, the first bad line's exception is thrown as it is. The views point
// into allLines, which is enough because LoadLine copies what it keeps.
TranslationFileMerged::TranslationFileMerged(const std::vector<std::string>& allLines,
                                             std::span<const SystemLanguage> configLanguages)
    : TranslationFileMerged() {
  const std::vector<std::string_view> lines(allLines.begin(), allLines.end());
  const auto problems = Load(lines, configLanguages);
  if (!problems.empty()) std::rethrow_exception(problems.front());
}

void TranslationFileMerged::LoadMoreLabels(const content::TextAsset& textAsset,
                                           std::span<const SystemLanguage> configLanguages) {
  LoadFile(textAsset.path, textAsset.text(), configLanguages);
}

void TranslationFileMerged::LoadMoreLabels(std::string_view fileName, std::string_view text,
                                           std::span<const SystemLanguage> configLanguages) {
  LoadFile(fileName, text, configLanguages);
}

// By the time this throws, the good lines are already in the table, so after a failed
// LoadMoreLabels the object holds them along with its earlier rows.
void TranslationFileMerged::LoadFile(std::string_view fileName, std::string_view text,
                                     std::span<const SystemLanguage> configLanguages) {
  const auto problems = Load(SplitLines(text), configLanguages);
  if (problems.empty()) return;
  std::vector<TranslationProblem> places;
  for (const std::exception_ptr& problem : problems) {
    try {
      std::rethrow_exception(problem);
    } catch (const TranslationLineException& bad) {
      places.push_back({bad.line(), bad.column(), bad.problem()});
    }
  }
  try {
    // Rethrown only to make it the current exception again, so that throw_with_nested can attach
    // it to the file's exception.
    std::rethrow_exception(problems.front());
  } catch (const TranslationLineException&) {
    std::throw_with_nested(TranslationFileException(std::string(fileName), std::move(places)));
  }
}

std::vector<std::exception_ptr> TranslationFileMerged::Load(std::span<const std::string_view> allLines,
                                                            std::span<const SystemLanguage> configLanguages) {
  // Only a table without languages takes the configured ones; later calls ignore configLanguages,
  // since existing rows are sized for the first set. Duplicates and values out of range are
  // skipped.
  if (languages_.empty()) {
    for (const SystemLanguage language : configLanguages) {
      if (!IsKnownLanguage(language) || IsConfigured(language)) continue;
      places_[static_cast<std::size_t>(language)] = static_cast<int>(languages_.size());
      languages_.push_back(language);
    }
  }

  std::vector<std::exception_ptr> problems;
  const std::string_view header = allLines.empty() ? std::string_view() : allLines.front();
  // For each configured language, the column that holds its texts.
  std::vector<std::size_t> columns;
  try {
    const std::vector<HeaderLanguage> headerLanguages = ReadHeader(header);
    for (const SystemLanguage language : languages_) {
      const auto found = std::find_if(headerLanguages.begin(), headerLanguages.end(),
                                      [&](const HeaderLanguage& column) { return column.language == language; });
      if (found == headerLanguages.end())
        throw LineFault(fmt::format("Translation file doesn't contain config language `{}`", Name(language)),
                        WithoutLineEnd(header).size());
      // The columns follow the order of languages_, not of the header. With German and English
      // configured and a header "label;comment;English;German", German has place 0 and column 3,
      // English place 1 and column 2.
      columns.push_back(2 + static_cast<std::size_t>(found - headerLanguages.begin()));
    }
  } catch (const LineFault& fault) {
    problems.push_back(LocateFault(0, header, fault));
    // Without a usable header no line can be assigned to languages, so nothing is read after this
    // fault. An empty file ends here too when a language is configured.
    return problems;
  }

  std::vector<std::string_view> cells;
  for (std::size_t index = 1; index < allLines.size(); ++index) {
    const std::string_view line = allLines[index];
    // A final newline leaves a blank last line, which is no fault. A blank line anywhere else has
    // a single cell and is reported by LoadLine.
    if (index + 1 == allLines.size() && utf8text::IsBlank(line)) continue;
    try {
      LoadLine(line, columns, cells);
    } catch (const LineFault& fault) {
      problems.push_back(LocateFault(index, line, fault));
    }
  }
  return problems;
}

void TranslationFileMerged::LoadLine(std::string_view line, std::span<const std::size_t> columns,
                                     std::vector<std::string_view>& cells) {
  if (const std::size_t invalid = utf8text::FindInvalid(line); invalid != std::string_view::npos)
    throw LineFault("The line is not valid UTF-8 text.", invalid);
  const std::size_t lineEnd = WithoutLineEnd(line).size();
  SplitColumns(line, cells);
  // With two languages a line needs four cells, so three semicolons. More cells than that are
  // accepted, as the header may have languages that are not configured.
  if (cells.size() < languages_.size() + 2)
    throw LineFault(fmt::format("Line must have {} semicolons, but has {}.", languages_.size() + 1, cells.size() - 1),
                    lineEnd);
  const std::string_view label = utf8text::Trim(cells[0]);
  const std::string_view comment = utf8text::Trim(cells[1]);
  // Also catches a label loaded from an earlier file, since all loads share index_.
  if (index_.find(label) != index_.end())
    throw LineFault("Duplicated key " + std::string(label), label.empty() ? 0 : OffsetIn(line, label));

  // Every text is checked before the label goes in, so a bad line adds nothing.
  for (std::size_t place = 0; place < languages_.size(); ++place) {
    const std::size_t column = columns[place];
    // The count above covers only configured languages. With one configured language in column 4,
    // a line of three cells passes that count but has no cell 4.
    if (column >= cells.size())
      throw LineFault(fmt::format("Can not access index [{}] of exploded ({}) for lang {} [{}]", column, cells.size(),
                                  Name(languages_[place]), column - 2),
                      lineEnd);
    const std::string_view text = WithoutLineEnd(cells[column]);
    // Two characters are required so that a lone quote does not count as both ends. Unescape later
    // strips the ends of a text that holds a quote, so Say "hi" is refused while "Say ""hi"""
    // passes. Spaces outside the quotes also make it unwrapped.
    const bool wrapped = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    if (!wrapped && text.find('"') != std::string_view::npos)
      throw LineFault(fmt::format("The {} text holds a double quote, so it must be wrapped in double quotes.",
                                  Name(languages_[place])),
                      OffsetIn(line, text));
  }
  Row& row = AddRow(std::string(label));
  for (std::size_t place = 0; place < languages_.size(); ++place)
    row.texts[place] = std::string(WithoutLineEnd(cells[columns[place]]));
  // Assigns rather than inserts because AddTranslation can leave a comment for a label that has no
  // row yet.
  comments_.insert_or_assign(row.label, std::string(comment));
}

int TranslationFileMerged::PlaceOf(SystemLanguage language) const {
  return IsKnownLanguage(language) ? places_[static_cast<std::size_t>(language)] : -1;
}

bool TranslationFileMerged::IsConfigured(SystemLanguage language) const { return PlaceOf(language) >= 0; }

// The pointer holds only until a row is added or removed.
const TranslationFileMerged::Row* TranslationFileMerged::Find(std::string_view label) const {
  const auto found = index_.find(label);
  return found == index_.end() ? nullptr : &rows_[found->second];
}

// The label must not be in the table yet. Its position is the row count before the push, and
// index_ copies the label before it is moved into the row. The row gets an empty text per
// configured language, so any place from PlaceOf is a valid index.
TranslationFileMerged::Row& TranslationFileMerged::AddRow(std::string label) {
  index_.emplace(label, rows_.size());
  rows_.push_back(Row{std::move(label), std::vector<std::string>(languages_.size())});
  return rows_.back();
}

std::string TranslationFileMerged::Translate(std::string_view label) const { return Translate(label, currentLanguage_); }

std::string TranslationFileMerged::Translate(std::string_view label, SystemLanguage lang) const {
  if (const Row* row = Find(label)) {
    const int place = PlaceOf(lang);
    // A language that is not configured gives an empty text, and so ends in the same marked text
    // as a blank translation.
    std::string text = place < 0 ? std::string() : Unescape(row->texts[static_cast<std::size_t>(place)]);
    if (utf8text::IsBlank(text)) return "<Missing translation for " + Name(lang) + "> " + std::string(label);
    return text;
  }
  // A missing label is asked for every time its text is drawn; once in the log is enough.
  if (warnedLabels_.emplace(label).second) log::Warning("Label `" + std::string(label) + "` not found in translations.");
  // With the checks off, a missing label is shown as itself, without a mark.
  return translationChecks_ ? "<Not added to translations> " + std::string(label) : std::string(label);
}

std::set<char32_t> TranslationFileMerged::GetAllUniqueCharacters(SystemLanguage langArg) const {
  std::set<char32_t> characters;
  const int place = PlaceOf(langArg);
  if (place < 0) return characters;
  for (const Row& row : rows_) {
    // Works on the escaped text, so the wrapping quotes and the backslashes of escapes are among
    // the characters.
    const std::u32string codePoints = utf8text::ToCodePoints(row.texts[static_cast<std::size_t>(place)]);
    characters.insert(codePoints.begin(), codePoints.end());
  }
  return characters;
}

void TranslationFileMerged::SetCurrentLanguage(SystemLanguage language) {
  // English is the fallback even when it is not configured; Translate then gives
  // missing-translation texts for the labels it finds.
  currentLanguage_ = IsConfigured(language) ? language : SystemLanguage::English;
}

bool TranslationFileMerged::ContainsLabel(std::string_view label) const { return Find(label) != nullptr; }

std::vector<std::string> TranslationFileMerged::lines() const {
  std::vector<std::string> labels;
  labels.reserve(rows_.size());
  for (const Row& row : rows_) labels.push_back(row.label);
  return labels;
}

// The view points into the stored comment and ends with it, so it must not be kept across a change
// or removal of that comment.
std::optional<std::string_view> TranslationFileMerged::Comment(std::string_view label) const {
  const auto found = comments_.find(label);
  if (found == comments_.end()) return std::nullopt;
  return std::string_view(found->second);
}

std::string TranslationFileMerged::GetEnglishValueForLabel(std::string_view label) const {
  const Row* row = Find(label);
  if (row == nullptr) throw LabelNotFoundException(std::string(label));
  const int place = PlaceOf(SystemLanguage::English);
  if (place < 0)
    throw TranslationException("There is no english entry for label " + std::string(label) + " in translations.");
  // The stored form, still escaped, unlike what Translate gives.
  return row->texts[static_cast<std::size_t>(place)];
}

std::vector<TranslationEntry> TranslationFileMerged::GetEmptyTranslationEntries() const {
  std::vector<TranslationEntry> entries;
  for (const Row& row : rows_) {
    for (std::size_t place = 0; place < languages_.size(); ++place)
      if (utf8text::IsBlank(row.texts[place])) entries.push_back({row.label, languages_[place], row.texts[place]});
  }
  return entries;
}

// Judges the form alone, without looking into the table; ContainsLabel tells whether the label
// exists.
bool TranslationFileMerged::IsLabel(std::string_view label) {
  return !utf8text::IsBlank(label) && label.starts_with(LABEL_PREFIX);
}

std::vector<SystemLanguage> TranslationFileMerged::GetLanguagesFromFirstLine(std::string_view firstLine) {
  std::vector<SystemLanguage> languages;
  // Faults leave here without a line position, as there is no Load around to locate them.
  for (const HeaderLanguage& column : ReadHeader(WithoutLineEnd(firstLine))) languages.push_back(column.language);
  return languages;
}

// Entries are added one by one without overriding, so a label that already has a row, or comes
// twice with texts that are not blank, throws. The entries before it stay added.
void TranslationFileMerged::AddLabelsWithTranslations(
    const std::vector<std::pair<std::string, std::string>>& translations,
    const std::unordered_map<std::string, std::string>& comments, SystemLanguage languageOfTranslations) {
  for (const auto& [label, text] : translations) {
    const auto comment = comments.find(label);
    AddTranslation(label, comment == comments.end() ? std::nullopt : std::optional<std::string>(comment->second),
                   languageOfTranslations, text, false);
  }
}

void TranslationFileMerged::AddTranslation(const std::string& label, const std::optional<std::string>& comment,
                                           SystemLanguage language, const std::string& translationsElValue,
                                           bool overridePrevious) {
  const int place = PlaceOf(language);
  if (place < 0)
    throw TranslationException(fmt::format(
        "Language {} is not added to the translation file. Will not add translation in this language.", Name(language)));

  // A blank text changes no row and adds none, so in that case only the comment can be stored
  // below. Any other text is stored as given, without escaping.
  if (!utf8text::IsBlank(translationsElValue)) {
    auto found = index_.find(label);
    if (found != index_.end() && !overridePrevious)
      throw TranslationException("Will not override current translation `" + label + "` `" +
                                 rows_[found->second].texts[static_cast<std::size_t>(place)] + "` with `" +
                                 translationsElValue + "`");
    if (found == index_.end()) {
      AddRow(label);
      // The blank comment is a placeholder that the step below may fill. The second find is needed
      // because the iterator still stands at the end.
      comments_.insert_or_assign(label, std::string());
      found = index_.find(label);
    }
    rows_[found->second].texts[static_cast<std::size_t>(place)] = translationsElValue;
  }

  auto stored = comments_.find(label);
  // A comment is stored when the label has none, even if the label has no row. Otherwise it only
  // fills a blank one of a label in the table; a written comment is kept even when
  // overridePrevious is set.
  if (comment && stored == comments_.end()) {
    comments_.emplace(label, *comment);
  } else if (comment && stored != comments_.end() && !utf8text::IsBlank(*comment) &&
             utf8text::IsBlank(stored->second) && ContainsLabel(label)) {
    stored->second = *comment;
  }
  // Reached with nothing stored when the text is blank, no comment is given and the label has no
  // earlier one.
  if (comments_.find(label) == comments_.end())
    throw ValidateException("Label `" + label + "` was not added to comments. This is a developer error.");
}

void TranslationFileMerged::RemoveLabel(const std::string& notUsedLabel) {
  const auto found = index_.find(notUsedLabel);
  if (found == index_.end())
    throw TranslationException("Label " + notUsedLabel + " not found in translations. Can not remove it.");
  // Copied out because erasing the entry invalidates the iterator.
  const std::size_t removed = found->second;
  index_.erase(found);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(removed));
  // The rows behind the gap moved up by one, so their positions are written anew. Removing row 1
  // of four puts the former rows 2 and 3 at 1 and 2; without this, their labels would lead to the
  // wrong rows.
  for (std::size_t position = removed; position < rows_.size(); ++position) index_[rows_[position].label] = position;
  comments_.erase(notUsedLabel);
}

// Replaces the text of an existing label only, whether or not it had one, and stores the value as
// given, so it must already be escaped.
void TranslationFileMerged::SetText(const TranslationEntry& entry) {
  const auto found = index_.find(entry.label);
  if (found == index_.end()) throw LabelNotFoundException(entry.label);
  const int place = PlaceOf(entry.lang);
  if (place < 0)
    throw TranslationException(fmt::format(
        "Language {} is not added to the translation file. Will not add translation in this language.", Name(entry.lang)));
  rows_[found->second].texts[static_cast<std::size_t>(place)] = entry.value;
}

// A text with a double quote is wrapped and its quotes doubled, so Say "hi" becomes "Say ""hi""".
// Newlines become a backslash and an n, which keeps the text on one line of the file.
std::string TranslationFileMerged::Escape(std::string_view value) {
  std::string escaped;
  if (value.find('"') != std::string_view::npos) {
    escaped = "\"" + StringExtensions::ReplaceAll(value, "\"", "\"\"") + "\"";
  } else {
    escaped = std::string(value);
  }
  return StringExtensions::ReplaceAll(escaped, "\n", "\\n");
}

std::string TranslationFileMerged::Unescape(std::string_view value) {
  if (utf8text::IsBlank(value)) return std::string(value);
  // Any double quote is taken to mean that the text is wrapped, as LoadLine ensures, so the first
  // and last characters go. A lone quote becomes empty.
  if (value.find('"') != std::string_view::npos) value = value.size() < 2 ? std::string_view() : value.substr(1, value.size() - 2);
  std::string text = StringExtensions::ReplaceAll(value, "\"\"", "\"");
  // Must come before the newline step: the escape \nbs begins with \n, which would otherwise be
  // replaced first and leave a newline followed by "bs".
  text = StringExtensions::ReplaceAll(text, "\\nbs", StringExtensions::NO_BREAK_TAG);
  return StringExtensions::ReplaceAll(text, "\\n", "\n");
}

}  // namespace orvo
