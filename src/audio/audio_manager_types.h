#pragma once
// The sound-effects manager's and the volume-following sources' types under their content names.
namespace orvo::content {
class TypeRegistry;
}  // namespace orvo::content

namespace orvo {

void RegisterAudioManagerTypes(content::TypeRegistry& registry);

}  // namespace orvo
