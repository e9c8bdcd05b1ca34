// A conversation of fifty lines paged for the sample game's large window, as the conversation
// manager pages each line when the conversation starts: the text whole, else packed by sentences,
// else word by word, every try measured by the window's label. Once with the texts the layout has
// already measured (a conversation played again), once with texts new to it every time.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "dialogue/conversation_manager_view.h"
#include "services/translated_string.h"
#include "support/sample_game.h"

namespace {

constexpr int kLines = 50;

struct SampleGame : orvo::bench::SampleGame {
  SampleGame() : orvo::bench::SampleGame("orvo-conversation-bench") {
    if (!orvo::ConversationManagerView::current())
      throw std::runtime_error("the sample game has no conversation manager");
  }
};

// Line i holds 1 + i % 6 sentences of 6 to 17 words: from a short answer to four pages of the window.
std::vector<std::string> Conversation(const std::string& mark) {
  static const char* const kWords[] = {"the", "lamp", "turns", "every", "night", "and", "ships", "pass",
                                       "below", "tower", "rocks", "keeper", "never", "sleeps", "sea"};
  std::vector<std::string> lines;
  for (int line = 0; line < kLines; ++line) {
    std::string text;
    for (int sentence = 0; sentence <= line % 6; ++sentence) {
      if (!text.empty()) text += ' ';
      const int words = 6 + (line * 7 + sentence * 5) % 12;
      for (int word = 0; word < words; ++word) {
        std::string w = kWords[(line * 3 + sentence * 11 + word * 2) % 15];
        if (word == 0) w[0] = static_cast<char>(w[0] - 'a' + 'A');
        text += (word ? " " : "") + w;
      }
      text += sentence == 0 ? mark + "." : ".";
    }
    lines.push_back(text);
  }
  return lines;
}

long Page(orvo::ConversationManagerView& manager, const std::vector<std::string>& lines) {
  long pages = 0;
  for (const std::string& line : lines)
    pages += static_cast<long>(
        manager.SplitTextIntoPages(orvo::TranslatedString("label.bench", line, orvo::engine::SystemLanguage::English))
            .size());
  return pages;
}

void BM_ConversationPagedAgain(benchmark::State& state) {
  SampleGame game;
  orvo::ConversationManagerView& manager = *orvo::ConversationManagerView::current();
  const std::vector<std::string> lines = Conversation("");
  long pages = Page(manager, lines);
  for (auto _ : state) benchmark::DoNotOptimize(Page(manager, lines));
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_ConversationPagedAgain)->Unit(benchmark::kMillisecond);

void BM_ConversationPagedNew(benchmark::State& state) {
  SampleGame game;
  orvo::ConversationManagerView& manager = *orvo::ConversationManagerView::current();
  long pages = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::string> lines = Conversation(" " + std::to_string(++run));
    state.ResumeTiming();
    pages = Page(manager, lines);
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_ConversationPagedNew)->Unit(benchmark::kMillisecond);

}  // namespace
