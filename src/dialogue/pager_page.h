#pragma once
// A page of the pager: the list of hints or one hint. Exactly one is current.
#include <string>

namespace orvo {

class IPagerView {
 public:
  virtual ~IPagerView() = default;
  // A translation label, shown in the pager's title bar while the page is current.
  virtual std::string Title() const = 0;
  virtual void MoveUp() = 0;
  virtual void MoveDown() = 0;
  virtual void Disable() = 0;
  virtual void Enable() = 0;
};

}  // namespace orvo
