#pragma once
// One question of the opening screen's survey and the buttons that answer it. The first answer
// counts; a question is reported once, when it is submitted (at once for an auto-submitted one,
// else with the rest of the screen's questions).
#include <string>
#include <string_view>

#include "framework/event_types.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class Animator;
}  // namespace engine

class SurveyQuestionView : public mediation::View {
 public:
  using SurveyDataType = orvo::SurveyDataType;
  using View::View;
  std::string_view TypeName() const override { return "SurveyQuestionView"; }

  bool autoSubmitQuestion = false;
  SurveyDataType surveyDataType = SurveyDataType::UserProperty;
  std::string question;
  engine::Handle<engine::Animator> animator;
  std::string animatorBoolToMarkName;
  std::string questionValue;
  bool hasBeenPressed = false;

  // Only the first answer counts: it is kept, marked on the animator, and submitted at once when
  // the question is auto-submitted.
  void ButtonPressed(const std::string& value);
  // Reports the answer through SurveyQuestionAnswered; a blank answer is logged as an error and
  // not reported, and a question already reported is not reported again.
  void Submit();
  bool submitted() const { return submitted_; }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  bool submitted_ = false;
};

class SurveyQuestionMediator : public mediation::MediatorOf<SurveyQuestionView> {};

class SurveyQuestionButtonView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "SurveyQuestionButtonView"; }

  engine::Handle<SurveyQuestionView> surveyView;
  std::string buttonValue;

  // Gives buttonValue to its question.
  void ButtonPressed();

 protected:
  bool WantsUpdate() const override { return false; }
};

class SurveyQuestionButtonMediator : public mediation::MediatorOf<SurveyQuestionButtonView> {};

}  // namespace orvo
