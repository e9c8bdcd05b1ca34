#pragma once
// The engine's own component types under their content names.
namespace orvo::content {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace orvo::content
