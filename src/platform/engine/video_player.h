#pragma once
// Plays a video on a scene object. Only its presence matters so far (a scene that holds one is a
// cutscene); the clip, playback and its notifications come with the video work.
#include <string_view>

#include "platform/engine/component.h"

namespace orvo::engine {

class VideoPlayer final : public Component {
 public:
  explicit VideoPlayer(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "VideoPlayer"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
