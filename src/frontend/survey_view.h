#pragma once
// The opening screen shown before the game proper: a first-time player accepts the terms and
// privacy policy (a returning player, who has a save, skips them and the survey), the game's
// persistent scene loads behind it, the survey's answers go to analytics, and the screen closes.
//
// Its authored animator drives it: animation events named after the operations below call them
// (CheckIfTermsWhereAccepted, TriggerLoadPersistentScene, SubmitSurveysQuestions,
// TriggerCloseThisScene), and its buttons call TermsAcceptedButtonPressed and OpenLink.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class IGameStateService;
class SurveyQuestionView;

class SurveyView : public mediation::View, public engine::IAnimatorObserver {
 public:
  // The screen animator's parameters and the state in which the terms can be accepted.
  static constexpr std::string_view ACCEPTED = "Accepted";
  static constexpr std::string_view SHOW = "Show";
  static constexpr std::string_view PERSISTENT_LOADED = "Persistent Loaded";
  static constexpr std::string_view SURVEY_IS_ENABLED = "Survey is enabled";
  static constexpr std::string_view SHOWN_STATE = "Shown";

  using View::View;
  std::string_view TypeName() const override { return "SurveyView"; }

  engine::Event<> TermsAcceptedCheck;
  engine::Event<> LoadPersistentScene;
  engine::Event<> CloseThisScene;
  engine::Event<> SubmitSurvey;

  std::string linkToOpen;
  std::vector<engine::Handle<SurveyQuestionView>> surveyQuestions;

  // Called by the screen's animation and buttons.
  void CheckIfTermsWhereAccepted() { TermsAcceptedCheck(); }
  // Counts only while the screen shows the terms (its animator in "Shown" on layer 0).
  void TermsAcceptedButtonPressed();
  void TriggerLoadPersistentScene() { LoadPersistentScene(); }
  void SubmitSurveysQuestions() { SubmitSurvey(); }
  // Submits the survey first when the animator's "Survey is enabled" is set.
  void TriggerCloseThisScene();
  // The terms page, through the application's link opening (http and https only).
  void OpenLink();

  // Called by the mediator.
  void ShowTermsAndPolicyAcceptScreen() { SetBool(SHOW); }
  void TermsWereAlreadyAccepted() { SetBool(ACCEPTED); }
  void FadeLogoOut() { SetBool(PERSISTENT_LOADED); }

  void OnAnimationEvent(engine::Animator& animator, const engine::AnimationEvent& event, int layer) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void SetBool(std::string_view name);

  engine::AnimatorObservation animator_;
};

class SurveyMediator : public mediation::MediatorOf<SurveyView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

  // Set for a returning player: the survey is not answered.
  bool skipSurvey = false;

 private:
  void CheckTerms();
  void LoadPersistent();
  void Submit();
  void Close();

  std::shared_ptr<IGameStateService> GameState;
  bool persistentRequested_ = false;
};

}  // namespace orvo
