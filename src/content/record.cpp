#include "content/record.h"

namespace orvo::content {

Record::~Record() = default;

std::string Record::name() const {
  if (!id_.empty()) return id_;
  const std::size_t slash = file_.rfind('/');
  std::string stem = slash == std::string::npos ? file_ : file_.substr(slash + 1);
  const std::size_t dot = stem.rfind('.');
  if (dot != std::string::npos && dot > 0) stem.resize(dot);
  return stem;
}

}  // namespace orvo::content
