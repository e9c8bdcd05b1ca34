// The opening screen and its survey in a running game: the terms for a first-time player only,
// the persistent scene loaded once, each answer reported once, blank answers never, and the screen
// closing itself.
#include "frontend/survey_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/game_events.h"
#include "frontend/survey_question_view.h"
#include "frontend/widgets_game.h"
#include "platform/engine/animator.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "scenes/game_state_service.h"
#include "start_doubles.h"

namespace orvo {
namespace {

using frontend_test::WidgetsGame;

// The game's own game state over a profile in memory, with a save or without.
std::shared_ptr<GameStateService> SavedGame(bool saved) {
  test::InMemoryGameState state;
  state.SetSaved(saved);
  return state.service;
}

// `game` is the first member, so the running game exists before the constructor body binds,
// subscribes and loads, and it is destroyed after the other members.
struct Survey {
  // The screen for a player who has a save (`saved`) or not; the game's own game state, with no
  // save in its data folder, when `saved` is empty.
  explicit Survey(std::optional<bool> saved = false) {
    // The test is whether the optional holds a value, not the value itself: `false` still binds a
    // profile, one without a save. The binding has to come before the scene is loaded, because the
    // screen's mediators look up their services as the scene comes up.
    if (saved) game.context().injectionBinder().Bind<IGameStateService>().ToValue(SavedGame(*saved));
    // Subscribed before the scene loads, so an answer reported while the screen starts would be
    // recorded too.
    id = GameEvents::current().AddSurveyAnswerToAnalytics.Add(
        [this](const std::string& key, const std::string& value, SurveyDataType type) {
          // An entry reads `genre=mystery (event)`. A type other than `AnalyticsEvent` is written
          // as a property, so a comparison of `reported` checks key, value, kind and order at
          // once.
          reported.push_back(key + "=" + value + (type == SurveyDataType::AnalyticsEvent ? " (event)" : " (property)"));
        });
    scene = &game.Load("Survey");
    view = &WidgetsGame::Get<SurveyView>(*scene, "Screen");
    animator = &WidgetsGame::Get<engine::Animator>(*scene, "Screen");
  }
  // The handler holds `this`. The destructor body runs before the members are destroyed, so the
  // handler is gone before `reported` is.
  ~Survey() { GameEvents::current().AddSurveyAnswerToAnalytics.Remove(id); }
  void Answer(const std::string& button) {
    WidgetsGame::Get<SurveyQuestionButtonView>(*scene, "Screen/" + button).ButtonPressed();
  }
  bool State(const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

  WidgetsGame game;
  engine::Scene* scene = nullptr;
  SurveyView* view = nullptr;
  engine::Animator* animator = nullptr;
  std::vector<std::string> reported;
  HandlerId id;
};

TEST(SurveyView, AFirstTimePlayerIsShownTheTermsAndAcceptsThemOnlyWhileTheyShow) {
  // The empty optional runs the same steps on the game's own state service, so both ways of having
  // no save must lead to the terms.
  for (const std::optional<bool> saved : {std::optional<bool>(false), std::optional<bool>()}) {
    Survey survey(saved);
    survey.view->TermsAcceptedButtonPressed();
    EXPECT_FALSE(survey.animator->GetBool(SurveyView::ACCEPTED)) << "accepted before the terms showed";
    survey.view->CheckIfTermsWhereAccepted();
    EXPECT_TRUE(survey.animator->GetBool(SurveyView::SHOW));
    // `SHOW` is a parameter of the animator; the state `Shown` is reached while frames run. The
    // press counts once that state is current, hence the ticks and the assertion before it.
    survey.game.Tick(2);
    ASSERT_TRUE(survey.State("Shown"));
    survey.view->TermsAcceptedButtonPressed();
    EXPECT_TRUE(survey.animator->GetBool(SurveyView::ACCEPTED));
  }
}

TEST(SurveyView, AReturningPlayerSkipsTheTermsAndAnswersNothingEvenWhenSubmitted) {
  Survey survey(true);
  survey.view->CheckIfTermsWhereAccepted();
  EXPECT_FALSE(survey.animator->GetBool(SurveyView::SHOW));
  // With a save the check sets `ACCEPTED` itself, without a press and without `SHOW`.
  EXPECT_TRUE(survey.animator->GetBool(SurveyView::ACCEPTED));
  survey.Answer("Age/Old");
  survey.view->SubmitSurveysQuestions();
  // Closing is a second way to a submit, as the persistent scene test shows, so it is tried here
  // with the survey enabled as well as the direct call above.
  survey.animator->SetBool(SurveyView::SURVEY_IS_ENABLED, true);
  survey.view->TriggerCloseThisScene();
  // The streamed message is evaluated on failure alone, when `reported` has a first element to
  // print.
  EXPECT_TRUE(survey.reported.empty()) << survey.reported.front();
}

TEST(SurveyView, EachAnswerIsTheFirstOneAndIsReportedOnce) {
  Survey survey;
  log::CaptureSink capture;
  survey.Answer("Age/Old");
  survey.Answer("Age/Young");
  // Auto-submitted at once.
  survey.Answer("Genre/Mystery");
  // The age answers are absent at this point: that question holds its value until a submit, while
  // the genre goes out with its button.
  EXPECT_EQ(survey.reported, (std::vector<std::string>{"genre=mystery (event)"}));
  const SurveyQuestionView& age = WidgetsGame::Get<SurveyQuestionView>(*survey.scene, "Screen/Age");
  // `Old` was pressed first and stands for `45+`; the later press of `Young` must not replace it.
  EXPECT_EQ(age.questionValue, "45+");
  EXPECT_TRUE(age.hasBeenPressed);
  EXPECT_TRUE(WidgetsGame::Get<engine::Animator>(*survey.scene, "Screen/Age").GetBool("Marked"));

  survey.view->SubmitSurveysQuestions();
  // The second submit must add nothing, and neither call may repeat the genre that has already
  // gone out. The expected list therefore has exactly two entries.
  survey.view->SubmitSurveysQuestions();
  EXPECT_EQ(survey.reported, (std::vector<std::string>{"genre=mystery (event)", "age=45+ (property)"}));
  EXPECT_TRUE(capture.Contains(log::Level::Information,
                               "Survey question: 'age' with answer: '45+' is being submitted!"));
}

TEST(SurveyView, ABlankAnswerIsNotReported) {
  Survey survey;
  log::CaptureSink capture;
  // The genre question submits at once, so this press tries the blank value on the automatic path,
  // and the submit below tries it again.
  survey.Answer("Genre/Blank");
  survey.view->SubmitSurveysQuestions();
  EXPECT_TRUE(survey.reported.empty()) << survey.reported.front();
  EXPECT_TRUE(capture.Contains(log::Level::Exception, "QuestionValue for survey question 'genre' is empty, it won't be submitted"));
  // Age was never pressed, and an unanswered question is treated like a blank one. Both are logged
  // at the exception level, yet nothing is thrown out of the submit.
  EXPECT_TRUE(capture.Contains(log::Level::Exception, "QuestionValue for survey question 'age' is empty, it won't be submitted"));
}

TEST(SurveyView, ThePersistentSceneIsLoadedOnceAndTheScreenClosesItself) {
  Survey survey;
  // Counted after the fixture has started its persistent scene and loaded the survey beside it, so
  // a second copy of the persistent scene would raise the number.
  const std::size_t scenes = survey.game.engine().scenes().sceneCount();
  survey.view->TriggerLoadPersistentScene();
  survey.view->TriggerLoadPersistentScene();
  survey.game.Tick(3);
  // Already there in a running game: not loaded a second time, and the logo fades at once.
  EXPECT_EQ(survey.game.engine().scenes().sceneCount(), scenes);
  EXPECT_TRUE(survey.animator->GetBool(SurveyView::PERSISTENT_LOADED));

  survey.Answer("Age/Young");
  survey.Answer("Genre/Mystery");
  survey.animator->SetBool(SurveyView::SURVEY_IS_ENABLED, true);
  // No submit is called here: closing sends the held age answer. The genre comes first in the list
  // although age was pressed first, because it was sent with its button.
  survey.view->TriggerCloseThisScene();
  // The unloading needs frames, so the scene is looked up after some have passed.
  for (int i = 0; i < 10; ++i) survey.game.Tick();
  EXPECT_EQ(survey.reported, (std::vector<std::string>{"genre=mystery (event)", "age=18-24 (property)"}));
  EXPECT_EQ(survey.game.engine().scenes().GetSceneByPath(frontend_test::kScenes + "Survey.scene"), nullptr);
}

TEST(SurveyView, OpenedByTheSceneControllerItIsClosedByIt) {
  WidgetsGame game;
  // Opened through the controller, unlike the scene in `Survey`, so the controller has a record of
  // it. Closing must clear that record and unload the scene, and the two are checked separately.
  game.Open("Survey", SceneType::TermsAndPrivacy);
  engine::Scene& scene = *game.engine().scenes().GetSceneByPath(frontend_test::kScenes + "Survey.scene");
  WidgetsGame::Get<SurveyView>(scene, "Screen").TriggerCloseThisScene();
  for (int i = 0; i < 50 && game.controller().IsOpened(SceneType::TermsAndPrivacy); ++i) game.Tick();
  game.Tick(2);
  EXPECT_FALSE(game.controller().IsOpened(SceneType::TermsAndPrivacy));
  EXPECT_EQ(game.engine().scenes().GetSceneByPath(frontend_test::kScenes + "Survey.scene"), nullptr);
}

TEST(SurveyView, OpenLinkOpensTheTermsPage) {
  Survey survey;
  survey.view->OpenLink();
  const auto& opened = survey.game.engine().application().openedUrls();
  // Asserted rather than expected, because the next line reads the first element.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (engine::OpenedUrl{"https://orvo.example/terms", true}));
}

}  // namespace
}  // namespace orvo
