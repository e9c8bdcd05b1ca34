#include "state/saved_record.h"

#include <stdexcept>

#include "platform/engine/json_text.h"

namespace orvo {

void SavedRecordForm::Malformed(const std::string& problem) const {
  throw std::invalid_argument(std::string(what) + ": " + problem + "; expected " + std::string(expected));
}

nlohmann::ordered_json SavedRecordForm::Parse(std::string_view text) const {
  nlohmann::ordered_json record;
  try {
    // The strict reader: numbers beyond a double, repeated keys and deep nesting are damage too.
    record = engine::ParseJsonText<nlohmann::ordered_json>(text);
  } catch (const engine::JsonTextError& error) {
    Malformed(std::string("the text is not JSON (") + error.what() + ")");
  }
  if (!record.is_object()) Malformed("got " + engine::JsonExcerpt(record));
  return record;
}

}  // namespace orvo
