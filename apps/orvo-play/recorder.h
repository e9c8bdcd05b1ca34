#pragma once
// `--record FILE`: every input of a play (presses and releases, console lines, raised events, the
// back key) with the frame it came in, written as a runner script that plays the same inputs in
// the same frames and ends by expecting the state hash the play ended with. The game is
// deterministic for a given content, seed, step and inputs per frame, so playing the script back
// (with the same --seed and --step, and --start-scene and --set if they were given) ends in the
// same state.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/event.h"
#include "platform/log/log.h"

namespace orvo::engine {
class Engine;
}  // namespace orvo::engine

namespace orvo::play {

// The errors the play logged are kept too, as expect-error lines where they came, so that the
// replay expects what the play met.
class InputRecorder : public log::Listener {
 public:
  // `replay`: the command line that plays the recording back, for its first comment.
  InputRecorder(engine::Engine& engine, std::filesystem::path file, std::string replay);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // The frame the recording's first line plays at (once the game has started, as a script
  // does); nothing before it is kept.
  void Begin();
  bool begun() const { return begun_; }
  void Console(const std::string& line);
  void Raise(const std::string& event, const std::string& sceneType);
  void Back();
  void OnLine(log::Level level, std::string_view text) override;

  // The script so far, ending at the current frame with its state hash.
  std::string Script() const;
  // Writes Script() to the file; throws std::runtime_error when it cannot.
  void Write() const;

 private:
  void Add(std::string line);

  engine::Engine& engine_;
  std::filesystem::path file_;
  std::string replay_;
  bool begun_ = false;
  std::int64_t start_ = 0;
  std::vector<std::pair<std::int64_t, std::string>> entries_;
  engine::SubscriptionId pressing_ = 0;
  engine::SubscriptionId releasing_ = 0;
  // A key is written as `key NAME N` at its press, N counted at its release; the frames it held
  // are played by that line.
  engine::SubscriptionId keyPressed_ = 0;
  engine::SubscriptionId keyReleased_ = 0;
  std::map<int, std::size_t> heldKeys_;             // key → its entry
  std::map<std::size_t, std::int64_t> keyFrames_;   // entry → frames its line plays
};

}  // namespace orvo::play
