#pragma once
// The audio platform's types under their content names: the AudioSource and AudioListener
// components and the SFXObject, SFXGroup and MusicTrack records.
namespace orvo::content {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace orvo::content
