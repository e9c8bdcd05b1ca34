#pragma once
// The one logging facade of the engine. Four levels: information, warning, error, and an
// exception with its inner (nested) errors. Everything goes through spdlog underneath; tests swap
// in a CaptureSink and assert on exact lines.
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace orvo::log {

enum class Level { Information, Warning, Error, Exception };

std::string_view LevelName(Level level);

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// Logs the error's type-independent message, then each nested error on its own line prefixed with
// "  inner: ". Works for std::throw_with_nested chains.
void Exception(const std::exception& error);
void Exception(const std::exception_ptr& error);

template <class... A>
void InfoF(fmt::format_string<A...> f, A&&... args) { Info(fmt::format(f, std::forward<A>(args)...)); }
template <class... A>
void WarningF(fmt::format_string<A...> f, A&&... args) { Warning(fmt::format(f, std::forward<A>(args)...)); }
template <class... A>
void ErrorF(fmt::format_string<A...> f, A&&... args) { Error(fmt::format(f, std::forward<A>(args)...)); }

// The text an exception logs as: its message, then "  inner: <message>" for every nested error.
std::string DescribeException(const std::exception& error);

struct Line {
  Level level;
  std::string text;
};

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
  friend void Emit(Level, std::string_view);
  void Add(Level level, std::string_view text);
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

enum class ConsoleMode { Off, Plain, Coloured };

// The console sink is plain by default; the runner switches it to colours, tests may turn it off
// to keep their output short.
void SetConsole(ConsoleMode mode);

// A process-wide observer of every line (the runner's script expectations read through it).
class Listener {
 public:
  virtual ~Listener() = default;
  virtual void OnLine(Level level, std::string_view text) = 0;
};
void AddListener(Listener* listener);
void RemoveListener(Listener* listener);

}  // namespace orvo::log
