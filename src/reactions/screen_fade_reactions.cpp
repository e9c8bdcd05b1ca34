/*
 * Starts a screen fade and ties a promise to its end. ImmediateReaction has the subclass pick the
 * fader and start the fade, drops the subscription of an earlier run, then either resolves at once
 * or listens for the fader's finish. `fader` and `finished_` belong together: the id has a meaning
 * only on the fader that gave it.
 */
#include "reactions/screen_fade_reactions.h"

#include "framework/exceptions.h"
#include "interaction/interactable.h"
#include "scenes/fade_service.h"

namespace orvo {

namespace {

Fader* Faders(IInteractable& interactable, const std::string& reaction, bool image) {
  IFadeService* service = interactable.FadeService();
  Fader* fader = service ? (image ? service->ImageFader() : service->ColorFader()) : nullptr;
  if (!fader)
    throw GameLogicException(reaction + ": the game has no " + (image ? "image" : "colour") +
                             " fader (a FadeView in the persistent scene names it in `" +
                             (image ? "imageFader" : "colorFader") + "`).");
  return fader;
}

}  // namespace

// The listener captures `this`, so it must be removed before the reaction is gone.
AScreenFadeReaction::~AScreenFadeReaction() { StopListening(); }

void AScreenFadeReaction::StopListening() {
  // The handle may hold no fader, and an id of 0 means no subscription, so a repeated call does
  // nothing.
  if (Fader* listened = fader.Get(); listened && finished_) listened->onFinished.Remove(finished_);
  finished_ = 0;
}

Promise<void> AScreenFadeReaction::ImmediateReaction(IInteractable& interactable,
                                                     const std::string& /*collectionDescription*/) {
  Fader& taken = *TakeFader(interactable);
  Fade(taken);
  // The fade above completed an earlier one of this record first, if any, resolving its promise.
  StopListening();
  // Set only after StopListening, which needs the old fader to remove the old id.
  fader = engine::Handle<Fader>(&taken);
  Promise<void> running;
  promise = running;
  if (!waitUntilFinish) {
    running.Resolve();
    return running;
  }
  finished_ = taken.onFinished.Add([this, running]() mutable {
    StopListening();
    if (running.State() == PromiseState::Pending) running.Resolve();
  });
  return running;
}

Fader* FadeToColorReaction::TakeFader(IInteractable& interactable) const {
  return Faders(interactable, ClassName(), false);
}

Fader* FadeToImageReaction::TakeFader(IInteractable& interactable) const {
  return Faders(interactable, ClassName(), true);
}

}  // namespace orvo
