#include "content/load_error.h"

namespace orvo::content {

namespace {
std::string Compose(const std::string& file, const std::string& objectPath, const std::string& field,
                    const std::string& problem, int line, int column) {
  // File `a.asset`, object path `Room`, field `volume` and problem `too loud` give "a.asset: Room:
  // field `volume`: too loud".
  std::string message;
  auto part = [&](const std::string& text) {
    if (text.empty()) return;
    message += text;
    message += ": ";
  };
  part(file);
  if (line > 0) part("line " + std::to_string(line) + ", column " + std::to_string(column));
  part(objectPath);
  if (!field.empty()) part("field `" + field + "`");
  return message + problem;
}
}  // namespace

LoadError::LoadError(std::string file, std::string objectPath, std::string field, std::string problem)
    : LoadError(std::move(file), std::move(objectPath), std::move(field), std::move(problem), 0, 0) {}

// The base class is initialised first, so Compose sees the strings before the members move them
// away.
LoadError::LoadError(std::string file, std::string objectPath, std::string field, std::string problem, int line,
                     int column)
    : std::runtime_error(Compose(file, objectPath, field, problem, line, column)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)),
      problem_(std::move(problem)),
      line_(line),
      column_(column) {}

LoadError LoadError::Syntax(std::string file, int line, int column, std::string problem) {
  return LoadError(std::move(file), "", "", std::move(problem), line, column);
}

}  // namespace orvo::content
