/*
 * Runs a list of key-and-function pairs over one text. Each entry works on the output of those
 * before it, so a key that appears inside an earlier result is replaced too.
 */
#include "services/smart_text_replace.h"

#include <exception>
#include <stdexcept>

#include "platform/log/log.h"
#include "services/string_extensions.h"

namespace orvo {

std::string ReplaceStringFunction::Invoke() const {
  if (!method) throw std::runtime_error("Replace function `" + methodName + "` stands for no function.");
  return method(argument);
}

std::string SmartTextReplaceExtensions::Replace(std::span<const SmartTextReplace> input, std::string text) {
  for (const SmartTextReplace& entry : input) {
    try {
      const std::string result = entry.function.Invoke();
      log::Info("replacing `" + entry.keyToReplace + "` with " + entry.function.methodName + "[" +
                entry.function.argument.value_or("") + "] -> `" + result + "`");
      text = StringExtensions::ReplaceAll(text, entry.keyToReplace, result);
    } catch (...) {
      // std::throw_with_nested captures the exception being handled, so it has to run inside the
      // outer handler; the inner catch then holds both failures.
      try {
        std::throw_with_nested(std::runtime_error("Exception caught."));
      } catch (const std::exception& caught) {
        log::Error(log::DescribeException(caught));
      }
    }
  }
  return text;
}

}  // namespace orvo
