#pragma once
// Where a value sits inside the object a reader reads, as load errors name it
// ("onClick[0].reactionCollection.reactions[1]"): a chain of keys and list indices kept on the
// stack while the value is read, each link pointing at the one above it. Its text is made only
// when something needs it, an error or a reference resolved later, so reading a field builds no
// string.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvo::content {

class FieldPath {
 public:
  // `key` under `parent` ("parent.key"), or a field of the top when there is no parent. The key's
  // characters and the parent must outlive the path.
  FieldPath(const FieldPath* parent, std::string_view key) : parent_(parent), key_(key) {}
  // Element `index` of the list at `parent` ("parent[3]").
  FieldPath(const FieldPath& parent, std::size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

  std::string str() const;

 private:
  const FieldPath* parent_;
  std::string_view key_;
  std::size_t index_ = 0;
  bool isIndex_ = false;
};

}  // namespace orvo::content
