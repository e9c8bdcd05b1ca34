#pragma once
// Keys in a translated text replaced by what an authored function returns (the player's name, a
// count), as a text view's `replace` list asks.
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace orvo {

// An authored method reference: the method's name, its one stored argument (none unless it was
// authored as text), and the function that name stands for.
struct ReplaceStringFunction {
  using Method = std::function<std::string(const std::optional<std::string>& argument)>;

  std::string methodName;
  std::optional<std::string> argument;
  Method method;

  // Throws std::runtime_error when the name stands for no function, or what the function throws.
  std::string Invoke() const;
};

struct SmartTextReplace {
  std::string keyToReplace;
  ReplaceStringFunction function;
};

class SmartTextReplaceExtensions {
 public:
  // `text` with each entry applied in order: its function is called, the call is logged as
  // "replacing `<key>` with <method>[<argument>] -> `<result>`", and every occurrence of the key
  // becomes the result. A call that fails is logged as the error "Exception caught." with the
  // failure inside, and leaves the text as it was for that entry.
  static std::string Replace(std::span<const SmartTextReplace> input, std::string text);
};

}  // namespace orvo
