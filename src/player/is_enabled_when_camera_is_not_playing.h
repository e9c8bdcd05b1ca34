#pragma once
// The camera-free condition: enabled while no cinematic plays. A cinematic's start switches it off
// and its end on again, told through OnEnableChanged (and, when given, to a callback of the
// owner's). The interaction icons hide while the camera is busy.
#include <functional>

#include "interaction/is_enabled.h"
#include "platform/engine/event.h"

namespace orvo {

class ICamera;

class IsEnabledWhenCameraIsNotPlaying final : public IIsEnabled {
 public:
  explicit IsEnabledWhenCameraIsNotPlaying(ICamera& camera);
  IsEnabledWhenCameraIsNotPlaying(ICamera& camera, std::function<void(bool)> onEnableChanged);
  // The camera must outlive it; the camera's object need not.
  ~IsEnabledWhenCameraIsNotPlaying() override;
  IsEnabledWhenCameraIsNotPlaying(const IsEnabledWhenCameraIsNotPlaying&) = delete;
  IsEnabledWhenCameraIsNotPlaying& operator=(const IsEnabledWhenCameraIsNotPlaying&) = delete;

  bool IsEnabledCheck() const override;
  engine::Event<bool>& OnEnableChanged() override { return onEnableChanged_; }

 private:
  ICamera& camera_;
  engine::Event<bool> onEnableChanged_;
  engine::SubscriptionId started_ = 0;
  engine::SubscriptionId finished_ = 0;
};

}  // namespace orvo
