#pragma once
// The one list that registers every content type of the engine and the game.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

void RegisterAllTypes(content::TypeRegistry& registry);

}  // namespace orvo
