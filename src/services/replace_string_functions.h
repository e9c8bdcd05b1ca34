#pragma once
// The functions a text's replace list may name, each given its authored argument:
//   "ApplicationVersion"        the game's version (the argument is not used)
//   "TimespanDaysHoursSeconds"  a number of seconds, as translated words ("1 hour 2 minutes 5 seconds")
#include <string>
#include <string_view>
#include <vector>

#include "services/smart_text_replace.h"

namespace orvo {

namespace engine {
class Application;
}  // namespace engine

class ITranslationService;

struct ReplaceStringFunctions {
  // What the functions may use; both must outlive the functions made from them.
  struct Services {
    ITranslationService& translation;
    const engine::Application& application;
  };

  static const std::vector<std::string_view>& Names();
  static bool Exists(std::string_view name);
  // The function of that name over the services; an empty one for a name that stands for none.
  static ReplaceStringFunction::Method Find(std::string_view name, Services services);
};

}  // namespace orvo
