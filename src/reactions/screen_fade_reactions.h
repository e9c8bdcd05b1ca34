#pragma once
// Reactions that fade the whole screen to a colour or to a picture through the interactable's fade
// service (its colour fader and its image fader), and uncover it again with a colour of alpha 0.
// With `waitUntilFinish` the promise resolves when the fader says its fade has finished; without,
// at once. A reaction keeps its fader and promise from its start to that moment; a second run of
// the same record before then replaces both (the fader completes the first fade, so the first
// promise resolves first).
#include <optional>
#include <string>

#include "content/references.h"
#include "interaction/reaction.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "scenes/fader.h"

namespace orvo {

class AScreenFadeReaction : public AReaction {
 public:
  float time = 1;
  bool waitUntilFinish = true;
  engine::Handle<Fader> fader;             // while running
  std::optional<Promise<void>> promise;  // while running
  engine::Color targetColor{0, 0, 0, 1};

  ~AScreenFadeReaction() override;
  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;

 protected:
  virtual Fader* TakeFader(IInteractable& interactable) const = 0;
  virtual void Fade(Fader& fader) = 0;

 private:
  void StopListening();
  engine::SubscriptionId finished_ = 0;
};

class FadeToColorReaction : public AScreenFadeReaction {
 protected:
  Fader* TakeFader(IInteractable& interactable) const override;
  void Fade(Fader& fader) override { fader.FadeTo(targetColor, time); }
};

class FadeToImageReaction : public AScreenFadeReaction {
 public:
  content::AssetPath targetSprite;

 protected:
  Fader* TakeFader(IInteractable& interactable) const override;
  void Fade(Fader& fader) override { fader.FadeTo(targetSprite.path, targetColor, time); }
};

}  // namespace orvo
