#pragma once
// Where a translation table went wrong. A bad line never costs the good ones: the loader reads on
// past it and reports the first fault with its place, and how many lines were bad in all.
#include <cstddef>
#include <string>
#include <utility>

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

// A translation file that had bad lines; the first one's TranslationLineException is nested.
class TranslationFileException : public TranslationException {
 public:
  TranslationFileException(std::string file, const TranslationLineException& first, std::size_t badLineCount)
      : TranslationException(Describe(file, first, badLineCount)),
        file_(std::move(file)),
        line_(first.line()),
        column_(first.column()),
        badLineCount_(badLineCount) {}
  const std::string& file() const { return file_; }
  std::size_t line() const { return line_; }
  std::size_t column() const { return column_; }
  std::size_t badLineCount() const { return badLineCount_; }

 private:
  static std::string Describe(const std::string& file, const TranslationLineException& first,
                              std::size_t badLineCount) {
    std::string message = "Error occured when loading translation file `" + file + "`. Line " +
                          std::to_string(first.line()) + ", column " + std::to_string(first.column()) + ": " +
                          first.problem();
    if (badLineCount == 2) message += " (and 1 more bad line)";
    if (badLineCount > 2) message += " (and " + std::to_string(badLineCount - 1) + " more bad lines)";
    return message;
  }

  std::string file_;
  std::size_t line_;
  std::size_t column_;
  std::size_t badLineCount_;
};

}  // namespace orvo
