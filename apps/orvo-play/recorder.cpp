/*
 * Turns the input and the logged errors of a running engine into a script. The constructor's
 * subscriptions and the calls for console lines, events and the back key append lines with their
 * frame through Add, which drops what comes before Begin. Script then turns the gaps between those
 * frames into `tick` lines and closes with the state hash. The engine must outlive the recorder,
 * whose destructor unsubscribes from it.
 */
#include "recorder.h"

#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/engine.h"
#include "platform/engine/state_hash.h"

namespace orvo::play {
namespace {

// The shortest text that reads back as the same float: a replayed press lands on the same point.
std::string Point(engine::Vector2 point) { return fmt::format("{} {}", point.x, point.y); }

// A word a script reads back as one, quoted when it holds a blank.
std::string Word(const std::string& word) {
  // `#` calls for quotes as well, since it opens a comment in a script.
  return word.find_first_of(" \t#") == std::string::npos ? word : "\"" + word + "\"";
}

}  // namespace

InputRecorder::InputRecorder(engine::Engine& engine, std::filesystem::path file, std::string replay)
    : engine_(engine), file_(std::move(file)), replay_(std::move(replay)) {
  pressing_ = engine_.input().pressing.Add([this](engine::Vector2 point) { Add("press " + Point(point)); });
  releasing_ = engine_.input().releasing.Add([this](engine::Vector2 point) {
    // A press and a release at one point in one frame are a click.
    const std::string press = "press " + Point(point);
    // The latest entry alone is looked at: a press at 10 20 in frame 7 and its release there
    // become `click 10 20`, but with another line in between both stay.
    if (!entries_.empty() && entries_.back().first == engine_.time().frameCount && entries_.back().second == press) {
      entries_.back().second = "click " + Point(point);
      return;
    }
    Add("release " + Point(point));
  });
  engine::Keyboard& keyboard = engine_.keyboard();
  keyPressed_ = keyboard.pressed.Add([this](engine::Key key) {
    // Checked here and not left to Add, which would drop the line while heldKeys_ kept an index
    // with no entry of its own.
    if (!begun_) return;
    heldKeys_[static_cast<int>(key)] = entries_.size();
    Add("key " + std::string(engine::KeyName(key)) + " 0");
  });
  keyReleased_ = keyboard.released.Add([this](engine::Key key) {
    const auto held = heldKeys_.find(static_cast<int>(key));
    // A key pressed before Begin has no entry, so its release is left out too.
    if (held == heldKeys_.end()) return;
    auto& [frame, line] = entries_[held->second];
    const std::int64_t frames = engine_.time().frameCount - frame;
    line = "key " + std::string(engine::KeyName(key)) + " " + std::to_string(frames);
    keyFrames_[held->second] = frames;
    heldKeys_.erase(held);
  });
  log::AddListener(this);
}

InputRecorder::~InputRecorder() {
  log::RemoveListener(this);
  engine_.input().pressing.Remove(pressing_);
  engine_.input().releasing.Remove(releasing_);
  engine_.keyboard().pressed.Remove(keyPressed_);
  engine_.keyboard().released.Remove(keyReleased_);
}

void InputRecorder::Begin() {
  begun_ = true;
  start_ = engine_.time().frameCount;
}

void InputRecorder::Add(std::string line) {
  if (begun_) entries_.emplace_back(engine_.time().frameCount, std::move(line));
}

void InputRecorder::Console(const std::string& line) { Add("console " + line); }

void InputRecorder::Raise(const std::string& event, const std::string& sceneType) {
  Add("raise " + Word(event) + (sceneType.empty() ? "" : " " + Word(sceneType)));
}

void InputRecorder::Back() { Add("back"); }

void InputRecorder::OnLine(log::Level level, std::string_view text) {
  // The first line: an exception's inner errors follow on lines of their own.
  if (log::IsError(level)) Add("expect-error " + std::string(text.substr(0, text.find('\n'))));
}

std::string InputRecorder::Script() const {
  std::string out = "# A recorded play: its inputs frame by frame, then the state it ended in.\n# Replay: " + replay_ +
                    "\n";
  // The frame the replay has reached. From a start at 100, a click at 103 gives `tick 3`; a key
  // pressed at 103 and held 5 frames moves it to 108; an end at 110 then gives `tick 2`.
  std::int64_t at = start_;
  const auto tickTo = [&](std::int64_t frame) {
    if (frame > at) out += "tick " + std::to_string(frame - at) + "\n";
    at = std::max(at, frame);
  };
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto& [frame, line] = entries_[i];
    tickTo(frame);
    out += line + "\n";
    if (const auto played = keyFrames_.find(i); played != keyFrames_.end()) at += played->second;
  }
  tickTo(engine_.time().frameCount);
  out += "expect-state-hash " + engine::StateParts::Hex(engine_.stateParts().Hash()) + "\n";
  return out;
}

void InputRecorder::Write() const {
  std::ofstream out(file_, std::ios::binary);
  out << Script();
  // Closed before the test, so that a failure to write out the last buffered bytes counts too.
  out.close();
  if (!out) throw std::runtime_error("the recording cannot be written to `" + file_.string() + "`");
}

}  // namespace orvo::play
