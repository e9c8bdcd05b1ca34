#pragma once
// The engine's media components under their content names: VideoPlayer and its VideoClip
// records, ParticleSystem and ScreenFade, with the methods content may call on them.
#include "content/record.h"
#include "platform/engine/video_player.h"

namespace orvo::content {

class TypeRegistry;

// What content says of a video file: the engine never decodes it.
struct VideoClipRecord final : Record {
  engine::VideoClip clip;
};

void RegisterMediaTypes(TypeRegistry& registry);

}  // namespace orvo::content
