#pragma once
// The speech-bubble display under its content name.
namespace orvo::content {

class TypeRegistry;

void RegisterSpeechTypes(TypeRegistry& registry);

}  // namespace orvo::content
