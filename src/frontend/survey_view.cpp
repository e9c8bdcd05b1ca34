/*
 * Runs the opening screen as a loop between its animator and the mediator. Named animation events
 * call the view, which raises its own events; the mediator, subscribed in OnRegister, then checks
 * for a save, loads the persistent scene, submits the questions or closes the scene. Its results
 * come back as calls that set booleans on the animator. The terms check has to run before
 * submission, because it sets the skipSurvey flag that Submit reads.
 */
#include "frontend/survey_view.h"

#include "framework/settings/game_settings.h"
#include "frontend/survey_question_view.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/mediation/injector.h"
#include "scenes/scene_controller.h"
#include "state/game_state_service.h"

namespace orvo {

void SurveyView::Awake() { animator_.Watch(gameObject(), *this); }

void SurveyView::OnDestroy() { animator_.Stop(); }

void SurveyView::SetBool(std::string_view name) {
  if (engine::Animator* animator = animator_.animator()) animator->SetBool(name, true);
}

void SurveyView::TermsAcceptedButtonPressed() {
  engine::Animator* animator = animator_.animator();
  if (animator && animator->GetCurrentAnimatorStateInfo(0).IsName(SHOWN_STATE)) animator->SetBool(ACCEPTED, true);
}

void SurveyView::TriggerCloseThisScene() {
  // Submission comes before closing because the questions are reached through this view's handles.
  // Answers already sent by the separate submit event are not reported twice, since each question
  // remembers that it was submitted.
  if (engine::Animator* animator = animator_.animator(); animator && animator->GetBool(SURVEY_IS_ENABLED)) SubmitSurvey();
  CloseThisScene();
}

void SurveyView::OpenLink() { engine().application().OpenURL(linkToOpen); }

void SurveyView::OnAnimationEvent(engine::Animator&, const engine::AnimationEvent& event, int) {
  const std::string& name = event.functionName;
  if (name == "CheckIfTermsWhereAccepted")
    CheckIfTermsWhereAccepted();
  else if (name == "TriggerLoadPersistentScene")
    TriggerLoadPersistentScene();
  else if (name == "SubmitSurveysQuestions")
    SubmitSurveysQuestions();
  else if (name == "TriggerCloseThisScene")
    TriggerCloseThisScene();
}

void SurveyMediator::Inject(mediation::Injector& injector) {
  // Until the game state service is bound, every player is a first-time one.
  if (injector.Has<IGameStateService>()) GameState = injector.GetShared<IGameStateService>();
}

void SurveyMediator::OnRegister() {
  SurveyView& screen = view();
  subscriptions.Subscribe(screen.TermsAcceptedCheck, [this] { CheckTerms(); });
  subscriptions.Subscribe(screen.LoadPersistentScene, [this] { LoadPersistent(); });
  subscriptions.Subscribe(screen.SubmitSurvey, [this] { Submit(); });
  subscriptions.Subscribe(screen.CloseThisScene, [this] { Close(); });
}

void SurveyMediator::CheckTerms() {
  if (!GameState || !GameState->IsAnyGameSaved()) {
    view().ShowTermsAndPolicyAcceptScreen();
    return;
  }
  view().TermsWereAlreadyAccepted();
  skipSurvey = true;
}

void SurveyMediator::LoadPersistent() {
  if (persistentRequested_) return;
  // Set before the load begins, so an animation event that fires again cannot start a second load
  // while the first is running.
  persistentRequested_ = true;
  engine::SceneManager& scenes = view().engine().scenes();
  const std::string& path = GameSettings::InstanceOrThrow().persistentScene.path;
  // Shown inside a running game, the persistent scene is there already: a second copy would run
  // a second game root.
  if (scenes.GetSceneByPath(path)) {
    view().FadeLogoOut();
    return;
  }
  // The load can finish after the screen is gone, so the callback holds a handle and looks the
  // view up again instead of keeping a reference.
  const engine::Handle<SurveyView> screen(&view());
  scenes.LoadSceneAsync(path)->OnCompleted([screen](const engine::AsyncOperation&) {
    if (SurveyView* found = screen.Get()) found->FadeLogoOut();
  });
}

void SurveyMediator::Submit() {
  if (skipSurvey) return;
  // A copy: a handler may change the screen.
  const std::vector<engine::Handle<SurveyQuestionView>> questions = view().surveyQuestions;
  for (const auto& question : questions)
    if (SurveyQuestionView* found = question.Get()) found->Submit();
}

void SurveyMediator::Close() {
  engine::Scene* scene = view().gameObject().scene();
  if (!scene) return;
  // Opened by the scene controller, it is closed by it too, so that the controller does not count
  // it open after it went.
  SceneController* controller = SceneController::Instance();
  // A missing controller also yields Unknown, so the test below reaches IsOpened only with a
  // controller present.
  const SceneType type = controller ? controller->GetSceneType(scene->path()) : SceneType::Unknown;
  if (type != SceneType::Unknown && controller->IsOpened(scene->path())) {
    controller->CloseScene(type);
    return;
  }
  // Fallback for a scene that the controller does not know or does not hold open.
  view().engine().scenes().UnloadSceneAsync(*scene);
}

}  // namespace orvo
