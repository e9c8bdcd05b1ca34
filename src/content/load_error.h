#pragma once
// The one error a content load raises. It names where the fault is, as precisely as the loader
// knows it: the file (content-relative), the object path inside it ("Room/Lamp1",
// "Room/Lamp1 (component 2, InteractableView)", or the record type of an .asset file) and the
// field ("operations[0].reactions[1].position"). Parts that do not apply are left empty and left
// out of the message.
#include <stdexcept>
#include <string>

namespace orvo::content {

class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string objectPath, std::string field, std::string problem);
  // A JSON syntax error: the place is a line and column (1-based) instead of a path.
  static LoadError Syntax(std::string file, int line, int column, std::string problem);

  const std::string& file() const { return file_; }
  const std::string& objectPath() const { return objectPath_; }
  const std::string& field() const { return field_; }
  // What is wrong, without the place.
  const std::string& problem() const { return problem_; }
  int line() const { return line_; }
  int column() const { return column_; }

 private:
  LoadError(std::string file, std::string objectPath, std::string field, std::string problem, int line, int column);

  std::string file_;
  std::string objectPath_;
  std::string field_;
  std::string problem_;
  int line_ = 0;
  int column_ = 0;
};

}  // namespace orvo::content
