#pragma once
// Where a translation table went wrong. A bad line never costs the good ones: the loader reads on
// past it, then reports every bad line with its place, the first one in the message.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "framework/exceptions.h"

namespace orvo {

// A line of a translation text that could not be read; the fault itself is the nested error.
// Lines and columns count from 1, columns in characters, as a text editor shows them.
class TranslationLineException : public TranslationException {
 public:
  TranslationLineException(const std::string& message, std::size_t line, std::size_t column, std::string problem)
      : TranslationException(message), line_(line), column_(column), problem_(std::move(problem)) {}
  std::size_t line() const { return line_; }
  std::size_t column() const { return column_; }
  // The fault's own message, without the line around it.
  const std::string& problem() const { return problem_; }

 private:
  std::size_t line_;
  std::size_t column_;
  std::string problem_;
};

// One bad line of a translation file: where it is (as TranslationLineException counts) and why.
struct TranslationProblem {
  std::size_t line;
  std::size_t column;
  std::string problem;
  friend bool operator==(const TranslationProblem&, const TranslationProblem&) = default;
};

// A translation file that had bad lines: all of them, first first. The first one's
// TranslationLineException is nested.
class TranslationFileException : public TranslationException {
 public:
  TranslationFileException(std::string file, std::vector<TranslationProblem> problems)
      : TranslationException(Describe(file, problems)), file_(std::move(file)), problems_(std::move(problems)) {}
  const std::string& file() const { return file_; }
  std::size_t line() const { return problems_.front().line; }
  std::size_t column() const { return problems_.front().column; }
  std::size_t badLineCount() const { return problems_.size(); }
  const std::vector<TranslationProblem>& problems() const { return problems_; }

 private:
  static std::string Describe(const std::string& file, const std::vector<TranslationProblem>& problems) {
    const TranslationProblem& first = problems.front();
    std::string message = "Error occured when loading translation file `" + file + "`. Line " +
                          std::to_string(first.line) + ", column " + std::to_string(first.column) + ": " +
                          first.problem;
    if (problems.size() == 2) message += " (and 1 more bad line)";
    if (problems.size() > 2) message += " (and " + std::to_string(problems.size() - 1) + " more bad lines)";
    return message;
  }

  std::string file_;
  std::vector<TranslationProblem> problems_;
};

}  // namespace orvo
