/*
 * Turns each logged message into one Line and hands it to the console, the captures and the
 * listeners. The Info, Warning, Error and Exception functions all end in Emit, which does the
 * console and capture work under one process-wide lock and calls the listeners after letting it
 * go. That lock also covers registration and console settings, so these can change while other
 * threads log. The set-up filter affects the console alone.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <array>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace orvo::log {
namespace {

struct State {
  // Guards the fields below. Emit takes a capture's own mutex while holding this one, so code
  // holding a capture's mutex must not ask for this one.
  std::mutex mutex;
  std::vector<CaptureSink*> captures;
  std::vector<Listener*> listeners;
  std::shared_ptr<spdlog::logger> console;
  // Plain until SetConsole says otherwise; the console itself is built by the first Emit that
  // needs it.
  ConsoleMode mode = ConsoleMode::Plain;
  bool setupShown = true;
};

State& state() {
  // Built on first use, so logging from the constructor of another static object finds it ready.
  static State s;
  return s;
}

std::shared_ptr<spdlog::logger> MakeConsole(ConsoleMode mode) {
  if (mode == ConsoleMode::Off) return nullptr;
  std::shared_ptr<spdlog::logger> logger;
  if (mode == ConsoleMode::Coloured) {
    // The single-threaded sinks suffice because Emit writes to the console only while holding the
    // state's mutex.
    auto sink = std::make_shared<spdlog::sinks::stdout_color_sink_st>();
    // Information stays plain; warnings and errors stand out whole.
    sink->set_color(spdlog::level::info, sink->reset);
    logger = std::make_shared<spdlog::logger>("orvo", std::move(sink));
  } else {
    logger = std::make_shared<spdlog::logger>("orvo", std::make_shared<spdlog::sinks::stdout_sink_st>());
  }
  // The level's name is ours, not spdlog's, so the console and every other output agree.
  logger->set_pattern("%^%v%$");
  // With both set to the lowest level, spdlog drops no line of its own accord and flushes after
  // each one.
  logger->set_level(spdlog::level::trace);
  logger->flush_on(spdlog::level::trace);
  return logger;
}

// The pattern prints no level name, so the spdlog level serves to pick the colour; Exception maps
// to critical, the most severe.
spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Information: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Exception: return spdlog::level::critical;
  }
  return spdlog::level::info;
}

// Set-up information is noise to an author; a set-up warning or error is not.
bool Shown(bool setupShown, const Line& line) {
  return setupShown || line.source != Source::Setup || line.level != Level::Information;
}

// Walks the chain by rethrowing: an error with nothing nested makes rethrow_if_nested return,
// which ends the recursion. A nested error not derived from std::exception ends it too, as there
// is no way to look further inside.
void AppendNested(std::string& out, const std::exception& error) {
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    out += "\n  inner: ";
    out += inner.what();
    AppendNested(out, inner);
  } catch (...) {
    out += "\n  inner: unknown error";
  }
}

}  // namespace

void Emit(Level level, Source source, std::string_view text) {
  State& s = state();
  // Holds its own copy of the text, so the line does not depend on the caller's buffer.
  const Line line{level, std::string(text), source};
  // The listeners are called outside the lock, from a copy, so one may add or remove listeners;
  // the few there are fit in place.
  constexpr std::size_t kInPlace = 8;
  std::array<Listener*, kInPlace> few{};
  std::vector<Listener*> many;
  std::size_t count = 0;
  {
    std::lock_guard lock(s.mutex);
    // A null console means either not built yet or switched off; the mode tells the two apart.
    if (!s.console && s.mode != ConsoleMode::Off) s.console = MakeConsole(s.mode);
    // The text goes in as an argument to "{}", so braces in a message are printed and not read as
    // a format.
    if (s.console && Shown(s.setupShown, line))
      s.console->log(ToSpd(level), "{}", ConsoleText(line));
    // The destructor of a capture needs the same lock to take itself off the list, so its removal
    // cannot happen in the middle of this loop.
    for (CaptureSink* capture : s.captures) capture->Add(line);
    count = s.listeners.size();
    // Up to 8 listeners are copied without a heap allocation; a ninth sends the whole list to the
    // vector.
    if (count <= kInPlace) {
      std::copy(s.listeners.begin(), s.listeners.end(), few.begin());
    } else {
      many = s.listeners;
    }
  }
  Listener* const* listeners = count <= kInPlace ? few.data() : many.data();
  // With the lock released, a listener may itself log; under the lock that would deadlock.
  for (std::size_t i = 0; i < count; ++i) listeners[i]->OnEntry(line);
}

std::string_view SourceName(Source source) {
  switch (source) {
    case Source::Game: return "game";
    case Source::Setup: return "setup";
    case Source::Runner: return "runner";
  }
  return "game";
}

std::string ConsoleText(const Line& line) {
  std::string out = "[";
  out += LevelName(line.level);
  out += '|';
  out += SourceName(line.source);
  out += "] ";
  out += line.text;
  return out;
}

void SetSetupLinesShown(bool shown) {
  std::lock_guard lock(state().mutex);
  state().setupShown = shown;
}

// Applies the same set-up filter as Emit; the console mode plays no part in the answer.
bool ShownOnConsole(const Line& line) {
  std::lock_guard lock(state().mutex);
  return Shown(state().setupShown, line);
}

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::Information: return "information";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    case Level::Exception: return "exception";
  }
  return "information";
}

void Info(std::string_view message) { Emit(Level::Information, Source::Game, message); }
void Warning(std::string_view message) { Emit(Level::Warning, Source::Game, message); }
void Error(std::string_view message) { Emit(Level::Error, Source::Game, message); }
void Info(Source source, std::string_view message) { Emit(Level::Information, source, message); }
void Warning(Source source, std::string_view message) { Emit(Level::Warning, source, message); }

std::string DescribeException(const std::exception& error) {
  std::string out = error.what();
  AppendNested(out, error);
  return out;
}

void Exception(const std::exception& error) { Emit(Level::Exception, Source::Game, DescribeException(error)); }

void Exception(const std::exception_ptr& error) {
  // A null pointer holds no error and must not be rethrown, so nothing is logged.
  if (!error) return;
  try {
    // Rethrowing is the way to get at the object behind the pointer; what derives from
    // std::exception is then logged with its nested errors.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Exception(e);
  } catch (...) {
    Emit(Level::Exception, Source::Game, "unknown error");
  }
}

void SetConsole(ConsoleMode mode) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.mode = mode;
  // Replaces the console at once, and Off leaves it null. Emit cannot be using the old one, since
  // it writes under the same lock.
  s.console = MakeConsole(mode);
}

// Keeps the bare pointer, so the listener stays the caller's. One added twice hears each line
// twice, and a single RemoveListener takes out both entries.
void AddListener(Listener* listener) {
  std::lock_guard lock(state().mutex);
  state().listeners.push_back(listener);
}

void RemoveListener(Listener* listener) {
  std::lock_guard lock(state().mutex);
  auto& v = state().listeners;
  v.erase(std::remove(v.begin(), v.end(), listener), v.end());
}

CaptureSink::CaptureSink() {
  std::lock_guard lock(state().mutex);
  // Stores the object's address, which is why a capture can be neither copied nor assigned.
  state().captures.push_back(this);
}

CaptureSink::~CaptureSink() {
  std::lock_guard lock(state().mutex);
  auto& v = state().captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void CaptureSink::Add(const Line& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

// Returns a copy, so the result stays as it was while further lines arrive.
std::vector<Line> CaptureSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> CaptureSink::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const Line& l : lines_) out.push_back(l.text);
  return out;
}

std::vector<std::string> CaptureSink::Texts(Level level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const Line& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

// An empty text is found in any line, so it asks only whether something was captured.
bool CaptureSink::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

bool CaptureSink::Contains(Level level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    // Both tests must hold for the same line; a match of level in one and text in another does not
    // count.
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

std::size_t CaptureSink::Count(Level level) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

// Forgets the lines but stays installed, so later ones are still captured.
void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace orvo::log
