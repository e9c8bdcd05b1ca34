/*
 * Keeps a table of named handlers and runs them from typed text or from words already split. A
 * typed line goes through Split, its first word becomes the name and the rest the arguments, and
 * the second Run does the lookup and the call.
 */
#include "platform/engine/developer_console.h"

#include <cctype>
#include <exception>

#include "platform/log/log.h"

namespace orvo::engine {

void DeveloperConsole::Register(std::string name, Handler handler, std::string help) {
  commands_[std::move(name)] = Entry{std::move(handler), std::move(help)};
}

void DeveloperConsole::Unregister(const std::string& name) { commands_.erase(name); }

std::vector<std::string> DeveloperConsole::Commands() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : commands_) out.push_back(name);
  return out;
}

// An unknown name gets a shared empty string. Otherwise the reference points into the table, so it
// must not be kept past an Unregister of that name.
const std::string& DeveloperConsole::Help(const std::string& name) const {
  static const std::string kNone;
  auto it = commands_.find(name);
  return it == commands_.end() ? kNone : it->second.help;
}

std::vector<std::string> DeveloperConsole::Split(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : line) {
    if (c == '"') {
      // Quotes toggle grouping and are dropped. They also open a word, so `Open "Big Room" ""`
      // gives three words, the last one empty.
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no space after it to close it; an unclosed quote ends here too, with its
  // spaces kept.
  if (inWord) words.push_back(std::move(word));
  return words;
}

bool DeveloperConsole::Run(std::string_view line) {
  auto words = Split(line);
  if (words.empty()) return false;
  // A copy, since erasing the first word shifts the others over it.
  const std::string name = words.front();
  words.erase(words.begin());
  return Run(name, words);
}

bool DeveloperConsole::Run(const std::string& name, const std::vector<std::string>& args) {
  auto it = commands_.find(name);
  if (it == commands_.end()) {
    log::Warning("Unknown console command `" + name + "`.");
    return false;
  }
  // A copy: the command may unregister itself.
  const Handler handler = it->second.handler;
  try {
    handler(args);
  } catch (const std::exception& e) {
    log::Error("Console command `" + name + "` failed: " + e.what());
    return false;
  }
  return true;
}

}  // namespace orvo::engine
