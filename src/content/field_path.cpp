#include "content/field_path.h"

#include <vector>

namespace orvo::content {

std::string FieldPath::str() const {
  // Walked from the value up; written from the top down. No recursion: a chain is as long as the
  // nesting of the file.
  std::vector<const FieldPath*> chain;
  for (const FieldPath* link = this; link; link = link->parent_) chain.push_back(link);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const FieldPath& link = **it;
    if (link.isIndex_) {
      text += "[" + std::to_string(link.index_) + "]";
    } else {
      if (link.parent_) text += '.';
      text += link.key_;
    }
  }
  return text;
}

}  // namespace orvo::content
