#pragma once
// The one logging facade of the engine. Four levels: information, warning, error, and an
// exception with its inner (nested) errors. Every line also carries where it comes from: the
// engine setting itself up (bindings, mediators, download samples), the game and its content, or
// the program running it. Everything goes through spdlog underneath; tests swap in a CaptureSink
// and assert on exact lines.
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace orvo::log {

enum class Level { Information, Warning, Error, Exception };

// "information", "warning", "error", "exception": the one set of names every output uses.
std::string_view LevelName(Level level);

enum class Source {
  Game,    // the game and its content: what an author wants to read (the default)
  Setup,   // the engine setting itself up: bindings, mediators created, download samples
  Runner,  // the program that runs the game: console lines it types, events it raises
};

// "game", "setup", "runner".
std::string_view SourceName(Source source);

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Info(Source source, std::string_view message);
void Warning(Source source, std::string_view message);
// Logs the error's type-independent message, then each nested error on its own line prefixed with
// "  inner: ". Works for std::throw_with_nested chains.
void Exception(const std::exception& error);
void Exception(const std::exception_ptr& error);

template <class... A>
void InfoF(fmt::format_string<A...> f, A&&... args) { Info(fmt::format(f, std::forward<A>(args)...)); }
template <class... A>
void InfoF(Source source, fmt::format_string<A...> f, A&&... args) {
  Info(source, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void WarningF(fmt::format_string<A...> f, A&&... args) { Warning(fmt::format(f, std::forward<A>(args)...)); }
template <class... A>
void ErrorF(fmt::format_string<A...> f, A&&... args) { Error(fmt::format(f, std::forward<A>(args)...)); }

// The text an exception logs as: its message, then "  inner: <message>" for every nested error.
std::string DescribeException(const std::exception& error);

struct Line {
  Level level;
  std::string text;
  Source source = Source::Game;
};

// An error or an exception: what makes a strict run fail.
inline bool IsError(Level level) { return level == Level::Error || level == Level::Exception; }

// Receives every line logged while it is installed (in addition to the console). Installs itself
// on construction and removes itself on destruction, so a test only has to declare one.
class CaptureSink {
 public:
  CaptureSink();
  ~CaptureSink();
  CaptureSink(const CaptureSink&) = delete;
  CaptureSink& operator=(const CaptureSink&) = delete;

  std::vector<Line> Lines() const;
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(Level level) const;
  // True when some captured line contains `text`.
  bool Contains(std::string_view text) const;
  bool Contains(Level level, std::string_view text) const;
  std::size_t Count(Level level) const;
  void Clear();

 private:
  friend void Emit(Level, Source, std::string_view);
  void Add(const Line& line);
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

enum class ConsoleMode { Off, Plain, Coloured };

// The console sink is plain by default; the runner switches it to colours, tests may turn it off
// to keep their output short.
void SetConsole(ConsoleMode mode);
// Whether the console shows the information lines of the engine's set-up (it does by default; the
// runner hides them unless asked to be verbose). Warnings and errors always show, and listeners
// and captures get every line either way.
void SetSetupLinesShown(bool shown);
bool ShownOnConsole(const Line& line);
// A line as the console writes it: "[<level>|<source>] <text>".
std::string ConsoleText(const Line& line);

// A process-wide observer of every line (the runner's script expectations read through it).
class Listener {
 public:
  virtual ~Listener() = default;
  virtual void OnLine(Level level, std::string_view text) = 0;
  // The whole line, its source included; by default passed on to OnLine.
  virtual void OnEntry(const Line& line) { OnLine(line.level, line.text); }
};
void AddListener(Listener* listener);
void RemoveListener(Listener* listener);

}  // namespace orvo::log
