/*
 * Turns saved text into a JSON object or a uniform failure, and writes strings back as escaped
 * JSON. Text that does not parse and a value that is not an object both leave through the one
 * throwing helper, so callers see the same wording. The writing half shares no state with this and
 * only appends to the caller's buffer.
 */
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

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Runs of characters that need no escape go in whole.
  const char* plain = text.data();
  const char* const end = plain + text.size();
  for (const char* at = plain; at != end; ++at) {
    const char c = *at;
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
    // Flushes the pending run; everything before `plain` is then already written or replaced by
    // its escape.
    out.append(plain, at);
    plain = at + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[(c >> 4) & 0xf];
        out += kHex[c & 0xf];
    }
  }
  out.append(plain, end);
  out += '"';
}

}  // namespace orvo
