#pragma once
// Skeletal animation under its content names: SkeletonData records and the SkeletonAnimation and
// SkeletonGraphic components, with the methods content may call on them.
#include "content/record.h"
#include "platform/skeletal/skeleton_data.h"

namespace orvo::content {

class TypeRegistry;

struct SkeletonDataRecord final : Record {
  skeletal::SkeletonData data;
};

void RegisterSkeletalTypes(TypeRegistry& registry);

}  // namespace orvo::content
