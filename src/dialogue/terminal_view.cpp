/*
 * Connects the results of the listed screens to their authored operations and keeps track of which
 * screen receives input. Subscriptions are made at creation and removed on destruction; switching
 * screens only changes which object is active.
 */
#include "dialogue/terminal_view.h"

#include <stdexcept>

#include "framework/exceptions.h"
#include "platform/engine/game_object.h"

namespace orvo {

void TerminalView::Awake() {
  // The start screen is current from here on, so inputs reach it even while its object is
  // inactive.
  currentScreen_ = engine::Handle<TerminalScreen>(startScreen);
  for (const ScreenDefinition* definition : screens) {
    if (!definition || !definition->screen) continue;
    TerminalScreen& screen = *definition->screen;
    screen.gameObject().SetActive(false);
    Subscription subscription;
    subscription.screen = engine::Handle<TerminalScreen>(&screen);
    subscription.success = screen.onSuccess.Add([this, definition] { RunOperations(definition->onSuccess); });
    subscription.failure = screen.onFailure.Add([this, definition] { RunOperations(definition->onFailure); });
    subscriptions_.push_back(subscription);
  }
}

void TerminalView::OnDestroy() {
  for (const Subscription& subscription : subscriptions_) {
    // A screen may be gone before the terminal, so each is reached through its handle.
    if (TerminalScreen* screen = subscription.screen.Get()) {
      screen->onSuccess.Remove(subscription.success);
      screen->onFailure.Remove(subscription.failure);
    }
  }
  subscriptions_.clear();
}

void TerminalView::InputPressed(Input input) {
  if (TerminalScreen* screen = currentScreen()) screen->InputPressed(input);
}

void TerminalView::ChangeScreen(TerminalScreen* screen) {
  if (!screen) throw std::invalid_argument("Value cannot be null. (Parameter 'screen')");
  // The old screen goes off before the new one comes on, so passing the current screen switches it
  // off and on again.
  if (TerminalScreen* current = currentScreen()) current->gameObject().SetActive(false);
  currentScreen_ = engine::Handle<TerminalScreen>(screen);
  screen->gameObject().SetActive(true);
}

std::vector<const std::vector<Operation*>*> TerminalView::AllOperations() const {
  if (!allOperations_) {
    // The result points into the definitions, which must outlive it; definitions added after the
    // first request are not picked up.
    allOperations_.emplace();
    for (const ScreenDefinition* definition : screens)
      if (definition) allOperations_->push_back(&definition->onFailure);
    for (const ScreenDefinition* definition : screens)
      if (definition) allOperations_->push_back(&definition->onSuccess);
  }
  return *allOperations_;
}

std::string TerminalView::MessageBoardText() const { throw GameLogicException("No message board here."); }

}  // namespace orvo
