#pragma once
// The story's records (chapters, scene entries, story bundles, game metadata) under their content
// names.
#include <string_view>

#include "framework/event_types.h"

namespace orvo {

namespace content {
class FieldReader;
class TypeRegistry;
}  // namespace content

void RegisterSceneRecordTypes(content::TypeRegistry& registry);

// Reads a SceneType field by name or number; for every record that stores one.
void ReadSceneType(content::FieldReader& reader, std::string_view name, SceneType& field);

}  // namespace orvo
