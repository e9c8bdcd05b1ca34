#pragma once
// The inventory as reactions change it: what the inventory bar's mediator does for them once the
// bar exists. Until then the game answers it with the inventory model of the chapter being played.
#include <string>
#include <string_view>

namespace orvo {

class IInventoryMediator {
 public:
  virtual ~IInventoryMediator() {
    if (instance_ == this) instance_ = nullptr;
  }
  virtual bool ContainsItem(std::string_view itemId) const = 0;
  virtual void AddItem(const std::string& itemId) = 0;
  virtual void RemoveItem(std::string_view itemId) = 0;

  // The one the game installed (the bar's mediator, InventoryMediator.Instance); null before.
  static IInventoryMediator* Instance() { return instance_; }
  static void SetInstance(IInventoryMediator* mediator) { instance_ = mediator; }

 private:
  static inline IInventoryMediator* instance_ = nullptr;
};

}  // namespace orvo
