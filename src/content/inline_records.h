#pragma once
// Keeps the records written inline in a scene or template file. The loader adds one to each root
// object whose tree held such records, so they live as long as that tree, move with it when it is
// kept across scene loads, and go when it is destroyed.
#include <memory>
#include <vector>

#include "content/record.h"
#include "platform/engine/component.h"

namespace orvo::content {

class InlineRecords final : public engine::Component {
 public:
  InlineRecords(engine::GameObject& owner, std::vector<std::unique_ptr<Record>> records);
  std::string_view TypeName() const override { return "InlineRecords"; }

  const std::vector<std::unique_ptr<Record>>& records() const { return records_; }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  std::vector<std::unique_ptr<Record>> records_;
};

}  // namespace orvo::content
