/*
 * Shortens the translated text for logs while keeping the whole label before it.
 */
#include "services/translated_string.h"

#include "services/string_extensions.h"

namespace orvo {

std::string TranslatedString::ToStringDebug(std::size_t length) const {
  return label_ + "(" + StringExtensions::SubstringNoExceptions(translated_, length) + "...)";
}

}  // namespace orvo
