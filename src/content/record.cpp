#include "content/record.h"

namespace orvo::content {

Record::~Record() = default;

}  // namespace orvo::content
