#pragma once
// The end-of-early-access screen's countdown: it counts down to a moment a remote setting gives
// (seconds since 1970-01-01 UTC) and, once the moment has come, offers the game's update. Without
// the setting (offline, or never served) it says the time cannot be checked and offers the update.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "services/rest_client_service.h"

namespace orvo {

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ITranslationService;

class CountdownView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "CountdownView"; }

  std::string remoteConfigVariableName;
  engine::Handle<engine::Text> infoText;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::Button> updateGameButton;
  engine::Handle<engine::Text> otherText;
  engine::Handle<engine::GameObject> otherButtons;

  // Set by the mediator: what it does every frame.
  std::function<void()> onFrame;

  void SetInfoText(const std::string& value);
  void SetText(const std::string& value);
  // Each shown or hidden with its object.
  void ShowUpdateButton(bool shown);
  void ShowOtherText(bool shown);
  void ShowOtherButtons(bool shown);

 protected:
  void Update() override;
};

class CountdownMediator : public mediation::MediatorOf<CountdownView> {
 public:
  // The moment is unknown.
  static constexpr std::int64_t UNKNOWN_MOMENT = std::numeric_limits<std::int64_t>::max();
  static constexpr std::string_view NO_INTERNET_LABEL =
      "label.Level_2_4_EndOfEarlyAccessScreen.can_not_check_update_time_no_internet";
  static constexpr std::string_view UPDATE_AVAILABLE_LABEL = "label.Level_2_4_EndOfEarlyAccessScreen.updateAvailable";
  static constexpr std::string_view COUNTING_DOWN_LABEL = "label.Level_2_4_EndOfEarlyAccessScreen.UpperText.0.9D731EEC";

  // Whole seconds from 1970-01-01 UTC to the moment (rounded down, so a moment before 1970 that
  // falls between two seconds counts as the earlier one).
  static std::int64_t ConvertToTimestamp(DateTime dateTime);

  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

  std::int64_t timestampToCountdown = UNKNOWN_MOMENT;

  // The screen as it stands at `nowSeconds` (seconds since 1970-01-01 UTC).
  void Show(std::int64_t nowSeconds);

 private:
  std::string Translated(std::string_view label) const;
  // Logs what the screen says, when that changes: "Countdown `<setting>`: counting down." (or
  // "the update is available", "the moment is unknown").
  void Say(std::string_view mode);
  void Present(bool updateButton, const std::string& time, std::string_view infoLabel, bool otherButtons,
               bool otherText);

  std::shared_ptr<ITranslationService> translationService_;
  std::shared_ptr<const IDeviceClock> clock_;
  std::string_view lastMode_;
};

}  // namespace orvo
