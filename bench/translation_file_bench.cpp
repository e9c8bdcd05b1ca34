// Costs of the translation table: reading and merging an engine file and a game file of 5,000
// labels in all with 10 languages, set beside a plain read of the same bytes, and translating one
// label, from the table and through the translation service; and wrapping one speech-bubble line.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mediation/dispatcher.h"
#include "services/translation_file_merged.h"
#include "services/translation_service.h"
#include "services/word_wrap.h"

namespace orvo {
namespace {

using engine::SystemLanguage;

// The order fixes the column numbers that Table writes: Polish, at index 1, is column 1 under a
// plain header and column 8 under a reversed one.
const std::vector<SystemLanguage> kLanguages{
    SystemLanguage::English, SystemLanguage::Polish,  SystemLanguage::Czech,   SystemLanguage::German,
    SystemLanguage::French,  SystemLanguage::Spanish, SystemLanguage::Italian, SystemLanguage::ChineseSimplified,
    SystemLanguage::Japanese, SystemLanguage::Russian};
// None of the 15 words holds a semicolon, a quote or a line break, so a cell left unquoted still
// reads as one cell. They are dealt out without regard to the column's language.
const char* const kWords[] = {"the", "door", "zażółć", "gęślą", "jaźń", "příliš", "žluťoučký", "大厅", "的门",
                              "Schlüssel", "лампа", "clé", "llave", "ランプ", "chiave"};

// One file: the header in an order of its own, then `count` labels from `first`.
std::string Table(int first, int count, bool reversedHeader) {
  std::string text = "Key;Comment";
  // Only the names change order. The cells below depend on the label and the column number alone,
  // so the same text lands under another language when the header is reversed.
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    text += ";" + std::string(engine::LanguageName(kLanguages[reversedHeader ? kLanguages.size() - 1 - i : i]));
  text += "\n";
  for (int label = first; label < first + count; ++label) {
    text += "label.bench." + std::to_string(label) + ";A comment for the translators";
    for (std::size_t language = 0; language < kLanguages.size(); ++language) {
      text += ";";
      // One cell in seven is quoted. Label 2505 in column 8, Polish in the game file, gives 2513 =
      // 7 * 359 and is quoted; label 2500 gives 2508, remainder 2, and stays plain.
      const bool quoted = (label + static_cast<int>(language)) % 7 == 0;
      if (quoted) text += "\"";
      for (int word = 0; word < 6; ++word) {
        // This is a backslash and an n, two characters and not a real newline, so a label keeps to
        // one line of the file.
        if (word > 0) text += word == 3 && quoted ? "\\n" : " ";
        // The six words are neighbours in the list, wrapping at its end: label 2505 in column 8
        // starts at 17559 % 15 = 9, "Schlüssel", and ends at 14, "chiave".
        text += kWords[(label * 7 + static_cast<int>(language) * 3 + word) % std::size(kWords)];
      }
      // Each pair of quotes stands for one quote inside the cell; the last single one closes the
      // cell.
      if (quoted) text += " \"\"quoted\"\"\"";
    }
    text += "\n";
  }
  return text;
}

// Opening at the end makes tellg() give the size, so the buffer is allocated once and filled by
// one read after seeking back.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// The two files, written once to a folder of their own.
struct Files {
  std::filesystem::path folder;
  std::filesystem::path engine;
  std::filesystem::path game;
  std::size_t bytes = 0;

  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvo-bench-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so `pattern` names the real folder only
    // after it succeeds.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    folder = pattern;
    engine = folder / "engine.txt";
    game = folder / "game.txt";
    // The label ranges, 0 to 999 and 1000 to 4999, do not overlap, so the merge adds labels and
    // replaces none.
    const std::string engineText = Table(0, 1000, false);
    const std::string gameText = Table(1000, 4000, true);
    // The unnamed stream closes at the end of the statement, so the text is flushed before a
    // benchmark opens the file.
    std::ofstream(engine, std::ios::binary) << engineText;
    std::ofstream(game, std::ios::binary) << gameText;
    bytes = engineText.size() + gameText.size();
  }
  // The error_code overload reports a failed removal through `ignored` instead of throwing out of
  // a destructor.
  ~Files() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

// Built on the first call and destroyed at exit. The benchmarks call it before their timed loops,
// so generating the files is not measured.
const Files& TheFiles() {
  static const Files files;
  return files;
}

void ReadBothFiles(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) {
    std::string engine = Read(files.engine);
    std::string game = Read(files.game);
    benchmark::DoNotOptimize(engine.data());
    benchmark::DoNotOptimize(game.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bytes));
}
BENCHMARK(ReadBothFiles)->Unit(benchmark::kMillisecond);

void ReadAndMergeBothFiles(benchmark::State& state) {
  const Files& files = TheFiles();
  std::size_t labels = 0;
  for (auto _ : state) {
    // A fresh table each round: the time covers both reads, parsing, merging and destroying the
    // table. Set against ReadBothFiles, the difference is the table's own share.
    TranslationFileMerged table("engine.txt", Read(files.engine), kLanguages);
    table.LoadMoreLabels("game.txt", Read(files.game), kLanguages);
    labels = table.labelCount();
    benchmark::DoNotOptimize(labels);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bytes));
  state.counters["labels"] = static_cast<double>(labels);
  state.counters["languages"] = static_cast<double>(kLanguages.size());
}
BENCHMARK(ReadAndMergeBothFiles)->Unit(benchmark::kMillisecond);

void TranslateOneLabel(benchmark::State& state) {
  const Files& files = TheFiles();
  TranslationFileMerged table("engine.txt", Read(files.engine), kLanguages);
  table.LoadMoreLabels("game.txt", Read(files.game), kLanguages);
  table.SetCurrentLanguage(SystemLanguage::Polish);
  // Label 2505 in Polish is a quoted text with a line break and quotes: the unescaping path.
  const std::string label = "label.bench." + std::to_string(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(table.Translate(label));
  state.SetLabel(table.Translate(label));
}
// 2500 reads a plain cell and 2505 a quoted one, so the gap between the two shows what unescaping
// costs.
BENCHMARK(TranslateOneLabel)->Arg(2500)->Arg(2505);

// What a text view asks for: the service's TranslatedString over the merged table.
void TranslateOneLabelThroughTheService(benchmark::State& state) {
  const Files& files = TheFiles();
  auto table = std::make_shared<TranslationFileMerged>("engine.txt", Read(files.engine), kLanguages);
  table->LoadMoreLabels("game.txt", Read(files.game), kLanguages);
  table->SetCurrentLanguage(SystemLanguage::Polish);
  mediation::Dispatcher dispatcher;
  TranslationService service(dispatcher, table);
  const std::string label = "label.bench." + std::to_string(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(service.Translate(label));
  // ToString() runs only here, after the loop, so the timing leaves out turning the result into a
  // plain string.
  state.SetLabel(service.Translate(label).ToString());
}
BENCHMARK(TranslateOneLabelThroughTheService)->Arg(2500)->Arg(2505);

void WrapASpeechBubbleLine(benchmark::State& state) {
  // Built once, outside the loop. Its Polish letters take two bytes each in UTF-8, so byte and
  // character counts differ.
  const std::string line =
      "Wczoraj wieczorem, gdy zegar na wieży wybił północ, stary latarnik zszedł po skrzypiących schodach i "
      "zobaczył światło w oknie opuszczonej karczmy.";
  for (auto _ : state) benchmark::DoNotOptimize(WordWrap::Wrap(line, 35, 35));
}
BENCHMARK(WrapASpeechBubbleLine);

}  // namespace
}  // namespace orvo
