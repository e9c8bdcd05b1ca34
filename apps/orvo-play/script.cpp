/*
 * Turns script text into typed commands and plays them against a running engine, stopping at the
 * first line that fails. Parsing finishes before anything is played, so a malformed line throws
 * ScriptError and no command runs. During play each command goes to its own Run overload, which
 * returns nothing on success or the failure text, and Play puts the file and line in front.
 * Expectations about the log read a window that the log listener fills and that each of them
 * consumes, so their order in the script matters. Engine time moves only in the commands that
 * tick: tick, wait and key.
 */
#include "script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "content/enum_names.h"
#include "framework/event_types.h"
#include "framework/game_events.h"
#include "frontend/back_button_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_text.h"
#include "runtime/scene_lookup.h"
#include "recorder.h"

namespace orvo::play {
namespace {

// Newline is not in the set because ParseScript has already cut the text into lines.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A word of the script as a message quotes it: only its start when it is long.
std::string Quoted(std::string_view word) { return "`" + engine::TextExcerpt(word) + "`"; }

// The result is a view into the same characters, so it lives only as long as the text passed in.
// Trailing blanks stay.
std::string_view TrimFront(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The parser of one line; every complaint it makes names the file and the line.
class LineParser {
 public:
  // The file name is kept by reference, so the string must outlive the parser; ParseScript passes
  // its own parameter to a parser that lasts one loop round.
  LineParser(const std::string& file, int line) : file_(file), line_(line) {}

  // Being noreturn lets ParseCommand end a branch with Fail and no return value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ScriptError(file_ + ":" + std::to_string(line_) + ": " + what);
  }

  // Words separated by blanks, double quotes grouping; a `#` outside quotes ends the line.
  std::vector<std::string> Words(std::string_view text) const {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (true) {
      while (i < text.size() && IsBlank(text[i])) ++i;
      if (i == text.size() || text[i] == '#') return words;
      std::string word;
      while (i < text.size() && !IsBlank(text[i]) && text[i] != '#') {
        // Quotes may start in the middle of a word and join what touches them: `a"b c"d` is the
        // one word `ab cd`. A pair with nothing inside still yields a word, an empty one, and a
        // `#` between quotes is ordinary text. There is no escape for a quote character.
        if (text[i] == '"') {
          const std::size_t close = text.find('"', i + 1);
          if (close == std::string_view::npos) Fail("a double quote is not closed");
          word.append(text.substr(i + 1, close - i - 1));
          i = close + 1;
        } else {
          word += text[i++];
        }
      }
      words.push_back(std::move(word));
    }
  }

  // Must come before words are indexed, since ParseCommand reads words[0] and words[1] without
  // another check. The names serve only the message.
  void ExpectCount(std::string_view command, const std::vector<std::string>& words, std::size_t count,
                   std::string_view names) const {
    if (words.size() == count) return;
    Fail("`" + std::string(command) + "` takes " + std::to_string(count) + (count == 1 ? " argument (" : " arguments (") +
         std::string(names) + "), got " + std::to_string(words.size()));
  }

  std::int64_t Frames(std::string_view command, const std::string& word) const {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // `10x` and `1.5`. An empty word or a value too large for 64 bits comes back as an error code,
    // and a leading plus sign is not accepted.
    if (ec != std::errc() || end != word.data() + word.size() || value < 0)
      Fail("`" + std::string(command) + "`: " + Quoted(word) + " is not a whole number of frames (0 or more)");
    return value;
  }

  double Number(std::string_view command, const std::string& word, bool nonNegative) const {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars reads `inf` and `nan` as valid doubles, so finiteness needs its own test; a NaN
    // would also slip past the comparison with zero. Screen coordinates pass nonNegative as false
    // and may be below zero.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) ||
        (nonNegative && value < 0))
      Fail("`" + std::string(command) + "`: " + Quoted(word) + " is not " +
           (nonNegative ? "a number of seconds (0 or more)" : "a number"));
    return value;
  }

 private:
  const std::string& file_;
  int line_;
};

// Returns a command whose arguments have been checked, or throws through the parser. The rest
// arrives without leading blanks but otherwise untouched, because the first group of commands
// takes it literally while the others split it into words.
ScriptCommand ParseCommand(std::string_view command, std::string_view rest, const LineParser& p) {
  // Commands whose argument is the rest of the line.
  if (command == "console" || command == "expect-log" || command == "expect-no-log" || command == "expect-error") {
    // Here quotes and `#` have no special meaning and trailing blanks count: `expect-log a # b`
    // looks for the text `a # b`. Calling Words first would break such lines.
    if (rest.empty())
      p.Fail("`" + std::string(command) + "` needs " + (command == "console" ? "a command" : "the text to look for"));
    if (command == "console") return ConsoleCommand{std::string(rest)};
    if (command == "expect-error") return ExpectErrorCommand{std::string(rest)};
    // Both log expectations share one command type; the flag is true when the text must be present
    // and false when it must be absent.
    return ExpectLogCommand{std::string(rest), command == "expect-log"};
  }

  const std::vector<std::string> words = p.Words(rest);
  if (command == "tick") {
    p.ExpectCount(command, words, 1, "N");
    return TickCommand{p.Frames(command, words[0])};
  }
  if (command == "wait") {
    p.ExpectCount(command, words, 1, "SECONDS");
    return WaitCommand{p.Number(command, words[0], true)};
  }
  if (command == "click" || command == "press" || command == "release") {
    p.ExpectCount(command, words, 2, "X Y");
    const engine::Vector2 point{static_cast<float>(p.Number(command, words[0], false)),
                                static_cast<float>(p.Number(command, words[1], false))};
    if (command == "click") return ClickCommand{point};
    return PointerCommand{point, command == "press"};
  }
  if (command == "back") {
    p.ExpectCount(command, words, 0, "none");
    return BackCommand{};
  }
  if (command == "quit") {
    p.ExpectCount(command, words, 0, "none");
    return QuitCommand{};
  }
  if (command == "key") {
    // The count check runs only for zero words or more than two, where a count of 1 can never
    // match, so it always throws. One or two words go on, and a missing N means one frame.
    if (words.empty() || words.size() > 2) p.ExpectCount(command, words, 1, "NAME [N]");
    const std::optional<engine::Key> key = engine::ParseKey(words[0]);
    if (!key) p.Fail("`key`: " + Quoted(words[0]) + " is not a key (Left, Right, Up, Down or Enter)");
    return KeyCommand{*key, words.size() == 2 ? p.Frames(command, words[1]) : 1};
  }
  if (command == "expect-var") {
    p.ExpectCount(command, words, 2, "SCOPE.CATEGORY.NAME true|false");
    if (words[1] != "true" && words[1] != "false") p.Fail("`expect-var`: " + Quoted(words[1]) + " is not true or false");
    return ExpectVarCommand{words[0], words[1] == "true"};
  }
  if (command == "expect-state-hash") {
    p.ExpectCount(command, words, 1, "HEX");
    // Run compares the hash as plain text, so the length and letter case are fixed here; an
    // uppercase digit is refused at parse time instead of showing up later as a mismatch.
    const bool hex = words[0].size() == 16 && std::all_of(words[0].begin(), words[0].end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    if (!hex) p.Fail("`expect-state-hash`: " + Quoted(words[0]) + " is not 16 lowercase hex digits");
    return ExpectStateHashCommand{words[0]};
  }
  if (command == "click-object") {
    p.ExpectCount(command, words, 2, "SCENE OBJECT/PATH");
    return ClickObjectCommand{words[0], words[1]};
  }
  if (command == "screenshot") {
    p.ExpectCount(command, words, 1, "FILE.png");
    std::string extension = std::filesystem::path(words[0]).extension().string();
    // `Shot.PNG` is accepted as well. The cast to unsigned char is needed because tolower is
    // undefined for negative char values.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".png") p.Fail("`screenshot` writes a PNG file: `" + words[0] + "` does not end in .png");
    return ScreenshotCommand{words[0]};
  }
  if (command == "raise") {
    if (words.empty()) p.Fail("`raise` needs an event: GamePaused, ResumeGameFromPause or OnBackgroundClicked");
    if (words[0] == "GamePaused" || words[0] == "ResumeGameFromPause") {
      p.ExpectCount(command, words, 1, "EVENT");
      return RaiseCommand{words[0], ""};
    }
    if (words[0] == "OnBackgroundClicked") {
      p.ExpectCount(command, words, 2, "OnBackgroundClicked SCENE_TYPE");
      // Parsed only to reject an unknown name early. The command keeps the text, and Run parses it
      // again when it raises the event.
      SceneType type{};
      if (!content::ParseEnumText(SceneTypeNames(), words[1], type))
        p.Fail("`raise`: " + Quoted(words[1]) + " is no scene type");
      return RaiseCommand{words[0], words[1]};
    }
    p.Fail("`raise`: " + Quoted(words[0]) + " is not an event a script can raise (GamePaused, ResumeGameFromPause, "
           "OnBackgroundClicked)");
  }
  p.Fail("unknown command " + Quoted(command));
}

// A line logged as it reads on the console, with its level.
std::string Show(const log::Line& line) { return "  [" + std::string(log::LevelName(line.level)) + "] " + line.text; }

}  // namespace

// Decides which played lines Play adds to its count of met expectations; a new kind of expectation
// has to be added here to be counted.
bool IsExpectation(const ScriptCommand& command) {
  return std::holds_alternative<ExpectLogCommand>(command) || std::holds_alternative<ExpectErrorCommand>(command) ||
         std::holds_alternative<ExpectVarCommand>(command) || std::holds_alternative<ExpectStateHashCommand>(command);
}

// Logs before calling the handler, so the key press stands in the log ahead of whatever it causes.
// With no handler found, the press is logged and nothing else happens.
void PressBackKey(engine::Engine& engine) {
  BackButtonSupportView* back = BackButtonSupportView::Find(engine);
  log::Info(log::Source::Runner, std::string("Back key (Escape) pressed") + (back ? "." : "; nothing in the game handles it."));
  if (back) back->BackButtonPressedInvoke();
}

Script ParseScript(std::string_view text, const std::string& file) {
  Script script{file, {}};
  int number = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the numbers in messages and picture
    // names match the file.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; then the whole remainder is removed and the loop ends.
    // substr with npos likewise takes everything that is left.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Files with CRLF endings would otherwise leave a carriage return at the end of a console
    // command or an expected text, which are used literally.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    line = TrimFront(line);
    if (line.empty() || line.front() == '#') continue;
    std::size_t wordEnd = 0;
    while (wordEnd < line.size() && !IsBlank(line[wordEnd])) ++wordEnd;
    const LineParser parser(file, number);
    script.lines.push_back({number, ParseCommand(line.substr(0, wordEnd), TrimFront(line.substr(wordEnd)), parser)});
  }
  return script;
}

Script LoadScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError(file.string() + ": the script cannot be read");
  // An empty file gives an empty string and so a script with no lines, which plays successfully.
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), file.string());
}

// Listening starts here and not in Play, so lines logged between construction and the first
// expectation can be matched too.
ScriptPlayer::ScriptPlayer(engine::Engine& engine, float step, std::ostream& err)
    : engine_(engine), step_(step), err_(err) {
  log::AddListener(this);
  loadedSubscription_ =
      engine_.scenes().sceneLoaded.Add([this](engine::Scene&, engine::LoadSceneMode) { ++sceneChanges_; });
  unloadedSubscription_ = engine_.scenes().sceneUnloaded.Add([this](const engine::Scene&) { ++sceneChanges_; });
}

// Both scene callbacks and the log listener hold this object's address, so they must be gone
// before it is. The engine therefore has to outlive the player.
ScriptPlayer::~ScriptPlayer() {
  engine_.scenes().sceneLoaded.Remove(loadedSubscription_);
  engine_.scenes().sceneUnloaded.Remove(unloadedSubscription_);
  log::RemoveListener(this);
}

// An empty folder turns off the pictures after scene changes, while `screenshot` lines still work
// as long as a picture taker is set.
void ScriptPlayer::SetPictures(PictureTaker take, std::filesystem::path everySceneChange) {
  takePicture_ = std::move(take);
  everySceneChange_ = std::move(everySceneChange);
}

// The text is copied because a view need not stay valid after the call. The window grows until an
// expectation consumes it.
void ScriptPlayer::OnLine(log::Level level, std::string_view text) { window_.push_back({level, std::string(text)}); }

// Returns 0 when every line played and 1 at the first failure, whose text stays in failure_ even
// when reportNow is false. The log window and the counts of expected errors and pictures are not
// reset here, unlike the three values below.
int ScriptPlayer::Play(const Script& script, bool reportNow) {
  failure_.clear();
  linesPlayed_ = 0;
  expectationsMet_ = 0;
  for (const ScriptLine& line : script.lines) {
    const std::string where = script.file + ":" + std::to_string(line.line) + ": ";
    // Checked before a line, not after it, so a game that quits during the script's last line does
    // not fail the script.
    if (const auto quit = engine_.application().quitCode()) {
      failure_ = where + "the game quit (exit code " + std::to_string(*quit) + ") before this line";
      break;
    }
    std::optional<std::string> failure;
    // Comparing this with the count after the line shows whether a scene was loaded or unloaded
    // while it ran. A load that completes during a later `tick` gives its picture to that `tick`,
    // not to the line that asked for it.
    const std::uint64_t changes = sceneChanges_;
    try {
      failure = std::visit([&](const auto& command) { return Run(command); }, line.command);
    } catch (const std::exception& e) {
      // The error goes to the log once; the failure only points at it.
      log::Exception(e);
      failure = std::string("the game failed (its error is in the log)");
    }
    if (!failure && !everySceneChange_.empty() && sceneChanges_ != changes)
      failure = TakePicture(everySceneChange_ / fmt::format("line-{:04}.png", line.line));
    if (failure) {
      failure_ = where + *failure;
      break;
    }
    ++linesPlayed_;
    if (IsExpectation(line.command)) ++expectationsMet_;
  }
  if (failure_.empty()) return 0;
  if (reportNow) err_ << failure_ << "\n";
  return 1;
}

std::optional<std::string> ScriptPlayer::Run(const TickCommand& command) {
  for (std::int64_t i = 0; i < command.frames; ++i) engine_.Tick(step_);
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Run(const WaitCommand& command) {
  // A small allowance for the rounding of the step, so 1 s at 1/60 s is 60 frames, not 61.
  const double start = engine_.time().unscaledTime;
  // With a 1/60 s step this is about 0.0000017 s. Waits round up to whole frames: 0.02 s takes
  // two, and 0 s takes none because the condition is false at once.
  const double slack = step_ * 1e-4;
  while (engine_.time().unscaledTime - start + slack < command.seconds) engine_.Tick(step_);
  return std::nullopt;
}

// No frame is played here, so anything the game does over the following frames needs a `tick` or
// `wait` line after it.
std::optional<std::string> ScriptPlayer::Run(const ClickCommand& command) {
  engine_.input().Click(command.screenPoint);
  return std::nullopt;
}

// Scene and object are looked up when the line is played, so they only have to exist by then.
std::optional<std::string> ScriptPlayer::Run(const ClickObjectCommand& command) {
  engine::Scene* scene = FindLoadedScene(engine_.scenes(), command.scene);
  if (!scene) return NoSuchSceneMessage(engine_.scenes(), command.scene);
  const engine::GameObject* object = scene->Find(command.path);
  if (!object) return "scene `" + scene->name() + "` has no object `" + command.path + "`";
  try {
    engine_.input().ClickObject(*object);
  } catch (const std::runtime_error& e) {
    // A runtime error becomes the line's own failure text; other exceptions travel on to Play,
    // which logs them.
    return e.what();
  }
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Run(const ConsoleCommand& command) {
  log::Info(log::Source::Runner, "Console: " + command.line);
  // Recorded before the command runs, so a command that then fails is still in the recording.
  if (recorder_) recorder_->Console(command.line);
  if (!engine_.console().Run(command.line)) return "the console command `" + command.line + "` failed";
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Run(const RaiseCommand& command) {
  log::Info(log::Source::Runner, "Raise: " + command.event + (command.sceneType.empty() ? "" : " " + command.sceneType));
  if (recorder_) recorder_->Raise(command.event, command.sceneType);
  GameEvents& events = GameEvents::current();
  if (command.event == "GamePaused") {
    events.PauseIconClickedEvent();
  } else if (command.event == "ResumeGameFromPause") {
    events.ResumeGameFromPauseEvent();
  } else {
    SceneType type{};
    // The result can be ignored because ParseCommand has already refused names that do not parse.
    content::ParseEnumText(SceneTypeNames(), command.sceneType, type);
    events.OnBackgroundClickedEvent(type, {});
  }
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Run(const ExpectLogCommand& command) {
  // The last line that matches: an echo of the command that logged it matches too.
  const auto last = std::find_if(window_.rbegin(), window_.rend(), [&](const log::Line& line) {
    return line.text.find(command.text) != std::string::npos;
  });
  const bool seen = last != window_.rend();
  std::optional<std::string> failure;
  if (seen != command.present) {
    failure = std::string(command.present ? "expected a log line containing `" : "expected no log line containing `") +
              command.text + "`; " + DescribeWindow();
  }
  // The found line ends what this expectation read, so the next one can match a line logged after
  // it in the same frames; anything else uses the whole window up.
  if (seen && command.present) {
    // base() of a reverse iterator points one past the element found, so the match is erased too.
    // With lines A, B, C and a match on B, A and B go and C stays for the next expectation.
    window_.erase(window_.begin(), last.base());
  } else {
    window_.clear();
  }
  return failure;
}

// Takes the first match, where expect-log takes the last, so two identical errors need two
// `expect-error` lines and each takes one. Errors skipped on the way to the match leave the window
// without being counted, so the lines should follow the order in which the errors were logged.
std::optional<std::string> ScriptPlayer::Run(const ExpectErrorCommand& command) {
  const auto found = std::find_if(window_.begin(), window_.end(), [&](const log::Line& line) {
    return log::IsError(line.level) && line.text.find(command.text) != std::string::npos;
  });
  if (found == window_.end()) {
    const std::string failure = "expected an error containing `" + command.text + "`; " + DescribeWindow();
    window_.clear();
    return failure;
  }
  // The error is taken, so the run does not fail for it; the next expectation reads on after it.
  ++expectedErrors_;
  window_.erase(window_.begin(), found + 1);
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Run(const ScreenshotCommand& command) { return TakePicture(command.file); }

std::optional<std::string> ScriptPlayer::Run(const PointerCommand& command) {
  if (command.press) {
    engine_.input().Press(command.screenPoint);
  } else {
    engine_.input().Release(command.screenPoint);
  }
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Run(const BackCommand&) {
  if (recorder_) recorder_->Back();
  PressBackKey(engine_);
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Run(const QuitCommand&) {
  log::Info(log::Source::Runner, "Quit: the player closes the game.");
  engine_.application().Quit(0);
  return std::nullopt;
}

// The key is held for all the frames and released without a further tick, so the game first runs
// with it up on the next line that ticks. With N as 0 it goes down and up with no frame between.
std::optional<std::string> ScriptPlayer::Run(const KeyCommand& command) {
  engine::Keyboard& keyboard = engine_.keyboard();
  keyboard.Press(command.key);
  for (std::int64_t i = 0; i < command.frames; ++i) engine_.Tick(step_);
  keyboard.Release(command.key);
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Run(const ExpectVarCommand& command) {
  if (!readVariable_) return "no variables can be read in this run";
  std::string error;
  // An empty result means the variable could not be read and error says why, which is kept apart
  // from a variable that reads as false.
  const std::optional<bool> value = readVariable_(command.name, error);
  if (!value) return "`expect-var`: " + error;
  if (*value == command.value) return std::nullopt;
  return "expected `" + command.name + "` to be " + (command.value ? "true" : "false") + ", but it is " +
         (*value ? "true" : "false");
}

std::optional<std::string> ScriptPlayer::Run(const ExpectStateHashCommand& command) {
  const engine::StateParts& state = engine_.stateParts();
  const std::string hash = engine::StateParts::Hex(state.Hash());
  if (hash == command.hex) return std::nullopt;
  std::string parts;
  // A hash alone cannot tell what differs, so a mismatch lists the summary of each part for
  // comparison with a good run.
  for (const auto& [name, summary] : state.Summaries()) parts += "\n  " + name + ": " + summary;
  return "expected the state hash " + command.hex + ", but it is " + hash + "; the state is:" + parts;
}

// Shared by the `screenshot` command and the pictures after scene changes; the count goes up only
// once the taker has returned without throwing.
std::optional<std::string> ScriptPlayer::TakePicture(const std::filesystem::path& file) {
  if (!takePicture_) return "no pictures can be taken in this run";
  try {
    takePicture_(file);
  } catch (const std::runtime_error& e) {
    return std::string("no picture was taken: ") + e.what();
  }
  ++picturesTaken_;
  return std::nullopt;
}

std::string ScriptPlayer::DescribeWindow() const {
  if (window_.empty()) return "nothing was logged since the previous expectation";
  // The latest lines matter most; a long wait may log far more than anyone reads.
  constexpr std::size_t kShown = 50;
  std::string out = "since the previous expectation the log held:";
  // With 120 lines in the window, 70 are skipped and the loop prints indexes 70 to 119. The size
  // is compared first because an unsigned subtraction would wrap for a short window.
  const std::size_t skipped = window_.size() > kShown ? window_.size() - kShown : 0;
  if (skipped) out += "\n  (" + std::to_string(skipped) + " earlier lines not shown)";
  for (std::size_t i = skipped; i < window_.size(); ++i) out += "\n" + Show(window_[i]);
  return out;
}

}  // namespace orvo::play
