#pragma once
// Reading and writing the plain JSON records that the game state's parts are saved as. A text that
// is not the record is std::invalid_argument "<what>: <problem>; expected <form>", so a damaged
// save says which part failed and what it should have held.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace orvo {

struct SavedRecordForm {
  std::string_view what;      // "Remembered ids"
  std::string_view expected;  // {"list":["<id>",…]}

  [[noreturn]] void Malformed(const std::string& problem) const;
  // The JSON object the text holds.
  nlohmann::ordered_json Parse(std::string_view text) const;
};

// Appends `text` as a JSON string. The parts that can grow large write their records by hand: the
// save is rewritten often and this is several times quicker than building a JSON tree. The escapes
// are the ones nlohmann::json::dump writes, so both agree byte for byte.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace orvo
