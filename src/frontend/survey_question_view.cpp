/*
 * Carries an answer from a pressed button to its question and on to the game events, with
 * hasBeenPressed locking the choice and submitted_ locking the report.
 */
#include "frontend/survey_question_view.h"

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "platform/engine/animator.h"
#include "platform/log/log.h"
#include "services/utf8_text.h"

namespace orvo {

void SurveyQuestionView::ButtonPressed(const std::string& value) {
  if (hasBeenPressed) return;
  questionValue = value;
  if (engine::Animator* marker = animator.Get()) marker->SetBool(animatorBoolToMarkName, true);
  hasBeenPressed = true;
  if (autoSubmitQuestion) Submit();
}

void SurveyQuestionView::Submit() {
  if (submitted_) return;
  log::Info("Survey question: '" + question + "' with answer: '" + questionValue + "' is being submitted!");
  if (utf8text::IsBlank(questionValue)) {
    log::Exception(OrvoEngineException("QuestionValue for survey question '" + question +
                                       "' is empty, it won't be submitted"));
    return;
  }
  // Set only after the blank check, so a question submitted while unanswered can still be reported
  // later, and before the event, so a handler that calls Submit again causes no second report.
  submitted_ = true;
  GameEvents::current().SurveyQuestionAnswered(question, questionValue, surveyDataType);
}

void SurveyQuestionButtonView::ButtonPressed() {
  if (SurveyQuestionView* view = surveyView.Get()) view->ButtonPressed(buttonValue);
}

}  // namespace orvo
