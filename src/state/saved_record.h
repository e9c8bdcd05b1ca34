#pragma once
// Reading the plain JSON records that the game state's parts are saved as. A text that is not the
// record is std::invalid_argument "<what>: <problem>; expected <form>", so a damaged save says
// which part failed and what it should have held.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "framework/event_list.h"

namespace orvo {

struct SavedRecordForm {
  std::string_view what;      // "Remembered ids"
  std::string_view expected;  // {"list":["<id>",…]}

  [[noreturn]] void Malformed(const std::string& problem) const;
  // The JSON object the text holds.
  nlohmann::ordered_json Parse(std::string_view text) const;
};

// Runs its handler each time the story bundle changes, for as long as it lives: the parts of the
// game state that belong to one story are emptied then.
class OnStoryBundleChange {
 public:
  explicit OnStoryBundleChange(std::function<void()> handler);
  ~OnStoryBundleChange();
  OnStoryBundleChange(const OnStoryBundleChange&) = delete;
  OnStoryBundleChange& operator=(const OnStoryBundleChange&) = delete;

 private:
  HandlerId id_{};
};

}  // namespace orvo
