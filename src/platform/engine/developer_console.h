#pragma once
// The in-game developer console: named commands registered by whoever offers them, run from a
// typed line ("Speedx3", "OpenSceneCommand Room"). The runner's scripts reach it too.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::engine {

class DeveloperConsole {
 public:
  using Handler = std::function<void(const std::vector<std::string>& args)>;

  // Registers `name`; a second registration under the same name replaces the first.
  void Register(std::string name, Handler handler, std::string help = "");
  void Unregister(const std::string& name);
  bool Has(const std::string& name) const { return commands_.count(name) > 0; }
  std::vector<std::string> Commands() const;
  const std::string& Help(const std::string& name) const;

  // Splits the line at white space (double quotes group words) and runs the command. An unknown
  // command or a handler that throws is logged; the result says whether the command ran to its end.
  bool Run(std::string_view line);
  bool Run(const std::string& name, const std::vector<std::string>& args);

  static std::vector<std::string> Split(std::string_view line);

 private:
  struct Entry {
    Handler handler;
    std::string help;
  };
  std::map<std::string, Entry> commands_;
};

}  // namespace orvo::engine
