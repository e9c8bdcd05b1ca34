#include "state/saved_record.h"

#include <stdexcept>

namespace orvo {

void SavedRecordForm::Malformed(const std::string& problem) const {
  throw std::invalid_argument(std::string(what) + ": " + problem + "; expected " + std::string(expected));
}

nlohmann::ordered_json SavedRecordForm::Parse(std::string_view text) const {
  nlohmann::ordered_json record;
  try {
    record = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::parse_error& error) {
    Malformed(std::string("the text is not JSON (") + error.what() + ")");
  }
  if (!record.is_object()) Malformed("got " + record.dump());
  return record;
}

}  // namespace orvo
