/*
 * Drives a countdown screen through a mediator: registration reads the target moment once, then
 * the view's per-frame callback turns the clock's current UTC time into whole seconds and redraws
 * the screen from it. Nothing is decremented between frames, so the remaining time follows the
 * clock even when frames are missed. There are three outcomes (moment unknown, moment reached,
 * still counting), and each sets all five parts of the screen together. Injection has to come
 * before registration, because the callback uses the clock and the translation service.
 */
#include "frontend/countdown_view.h"

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "platform/online/remote_config.h"
#include "services/countdown_methods.h"
#include "services/translation_service.h"

namespace orvo {

namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void CountdownView::SetInfoText(const std::string& value) {
  if (engine::Text* label = infoText.Get()) label->text = value;
}

void CountdownView::SetText(const std::string& value) {
  if (engine::Text* label = text.Get()) label->text = value;
}

void CountdownView::ShowUpdateButton(bool shown) {
  if (engine::Button* button = updateGameButton.Get()) SetActive(&button->gameObject(), shown);
}

void CountdownView::ShowOtherText(bool shown) {
  if (engine::Text* label = otherText.Get()) SetActive(&label->gameObject(), shown);
}

void CountdownView::ShowOtherButtons(bool shown) { SetActive(otherButtons.Get(), shown); }

void CountdownView::Update() {
  if (onFrame) onFrame();
}

std::int64_t CountdownMediator::ConvertToTimestamp(DateTime dateTime) {
  // Flooring keeps moments before 1970 in order: half a second before the epoch gives -1, where a
  // truncating cast would give 0.
  return std::chrono::floor<std::chrono::seconds>(dateTime).time_since_epoch().count();
}

void CountdownMediator::Inject(mediation::Injector& injector) {
  translationService_ = injector.GetShared<ITranslationService>();
  if (injector.Has<IDeviceClock>())
    clock_ = injector.GetShared<IDeviceClock>();
  else
    clock_ = std::make_shared<SystemDeviceClock>();
}

void CountdownMediator::OnRegister() {
  const online::RemoteConfig* remote = online::RemoteConfig::Current();
  timestampToCountdown = remote ? remote->GetInt(view().remoteConfigVariableName, UNKNOWN_MOMENT) : UNKNOWN_MOMENT;
  view().onFrame = [this] { Show(ConvertToTimestamp(clock_->UtcNow())); };
  // The callback captures this mediator, so it must not outlive it. It is cleared through a handle
  // because the view may already be gone by then.
  subscriptions.OnRemoveAll([screen = engine::Handle<CountdownView>(&view())] {
    if (CountdownView* found = screen.Get()) found->onFrame = nullptr;
  });
}

std::string CountdownMediator::Translated(std::string_view label) const {
  return translationService_->Translate(std::string(label)).ToString();
}

void CountdownMediator::Present(bool updateButton, const std::string& time, std::string_view infoLabel,
                                bool otherButtons, bool otherText) {
  CountdownView& screen = view();
  screen.ShowUpdateButton(updateButton);
  screen.SetText(time);
  screen.SetInfoText(Translated(infoLabel));
  screen.ShowOtherButtons(otherButtons);
  screen.ShowOtherText(otherText);
}

void CountdownMediator::Say(std::string_view mode) {
  // Show runs every frame, so this comparison keeps the log to one line per change. The member is
  // a view and not a copy: callers must pass text that lives as long as the mediator, as the
  // string literals in Show do.
  if (mode == lastMode_) return;
  lastMode_ = mode;
  log::Info("Countdown `" + view().remoteConfigVariableName + "`: " + std::string(mode) + ".");
}

void CountdownMediator::Show(std::int64_t nowSeconds) {
  // Tested before any arithmetic: the sentinel is the largest 64-bit value and would otherwise
  // count down as a real moment billions of years away.
  if (timestampToCountdown == UNKNOWN_MOMENT) {
    Say("the moment is unknown");
    Present(true, "", NO_INTERNET_LABEL, true, false);
    return;
  }
  // A moment far in the past would overflow the difference; it has long come all the same.
  const bool overflows = nowSeconds > 0 && timestampToCountdown < std::numeric_limits<std::int64_t>::min() + nowSeconds;
  // A moment of 1000 seen at 940 leaves 60 seconds; from 1000 on the result is 0 or less and the
  // update is offered.
  const std::int64_t remaining = overflows ? 0 : timestampToCountdown - nowSeconds;
  Say(remaining <= 0 ? "the update is available" : "counting down");
  if (remaining <= 0)
    Present(true, "", UPDATE_AVAILABLE_LABEL, false, false);
  else
    Present(false, CountdownMethods::TimespanDaysHoursSeconds(remaining, *translationService_), COUNTING_DOWN_LABEL,
            true, true);
}

}  // namespace orvo
