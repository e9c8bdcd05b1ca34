/*
 * Works out a record's name from its id or its file's path.
 */
#include "content/record.h"

namespace orvo::content {

Record::~Record() = default;

const std::string& Record::file() const {
  static const std::string none;
  return file_ ? *file_ : none;
}

std::string Record::name() const {
  if (!id_.empty()) return id_;
  const std::string& file = this->file();
  const std::size_t slash = file.rfind('/');
  std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
  const std::size_t dot = stem.rfind('.');
  // Only the last dot counts: `Key.old.asset` gives `Key.old`, while `.asset` stays whole.
  if (dot != std::string::npos && dot > 0) stem.resize(dot);
  return stem;
}

}  // namespace orvo::content
