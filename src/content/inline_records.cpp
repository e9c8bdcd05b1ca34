/*
 * Moves the given records into the component, which then owns them.
 */
#include "content/inline_records.h"

namespace orvo::content {

InlineRecords::InlineRecords(engine::GameObject& owner, std::vector<std::unique_ptr<Record>> records)
    : Component(owner), records_(std::move(records)) {}

}  // namespace orvo::content
