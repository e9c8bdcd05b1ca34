#pragma once
// The story's records (chapters, scene entries, story bundles, game metadata) under their content
// names.
namespace orvo {

namespace content {
class FieldReader;
class TypeRegistry;
}  // namespace content

// The records, and the story controller's view.
void RegisterSceneRecordTypes(content::TypeRegistry& registry);
// The story's fields of GameSettings: chapters, storyBundles, currentGame and otherGames. After
// RegisterSettingsTypes.
void RegisterStorySettingsFields(content::TypeRegistry& registry);

}  // namespace orvo
