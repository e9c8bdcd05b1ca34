/*
 * Tells the content registry how to build the front end's records and components from authored
 * data, and which of their methods authored calls may name. Each registration pairs a type name
 * with an optional reader that copies fields into the object, and some add a small JSON sample.
 * Methods are declared afterwards under the same type names, each as a lambda that forwards to the
 * C++ method. The strings are a contract with the content: they have to match what is authored
 * there, whatever the C++ members are called.
 */
#include "frontend/frontend_types.h"

#include <array>
#include <string>

#include "content/field_reader.h"
#include "content/method_call.h"
#include "content/type_registry.h"
#include "framework/event_types.h"
#include "frontend/animator_states_emitter.h"
#include "frontend/back_button_support.h"
#include "frontend/countdown_view.h"
#include "frontend/cross_promo.h"
#include "frontend/game_action.h"
#include "frontend/main_menu.h"
#include "frontend/small_widgets.h"
#include "frontend/sprite_setter.h"
#include "frontend/start_up_views.h"
#include "frontend/survey_question_view.h"
#include "frontend/survey_view.h"
#include "frontend/ui_action_listener_view.h"
#include "frontend/ui_action_view.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "scenes/chapter.h"
#include "services/utf8_text.h"

namespace orvo {

namespace {

using content::FieldReader;
using Availability = UIActionView::SceneAvailability;

// The spellings content may use for `sceneAvailability`. A new enum value cannot be authored until
// it has a row here, and the array size has to grow with it.
constexpr std::array<content::EnumName<Availability>, 4> kAvailabilityNames = {{
    {"AllSceneTypes", Availability::AllSceneTypes},
    {"RegularScenes", Availability::RegularScenes},
    {"ZoomScenes", Availability::ZoomScenes},
    {"DisabledOnRegularStart", Availability::DisabledOnRegularStart},
}};

// Calls authored on a notification, made each time it is raised; kept as long as the component.
template <class... Args>
void ReadCalls(FieldReader& r, std::string_view name, engine::Event<Args...>& event) {
  // The list is shared with the closure added below, so it lives on after this function returns.
  // It holds plain pointers and does not own the calls, which must stay valid for as long as the
  // event can be raised.
  auto calls = std::make_shared<std::vector<const content::MethodCall*>>();
  r.Read(name, *calls);
  // An absent field leaves the event without a subscriber, instead of adding one that would run an
  // empty list.
  if (!r.Has(name)) return;
  // The event's own arguments are accepted to match its signature and then dropped, so nothing
  // from them reaches the authored calls.
  event.Add([calls](const Args&...) { content::InvokeAll(*calls); });
}

}  // namespace

void RegisterFrontendTypes(content::TypeRegistry& registry) {
  registry.Record<GameAction>("GameAction");

  registry.Component<UIActionView>("UIActionView", [](UIActionView& v, FieldReader& r) {
    // The names come from `UIActionTypeNames()`, while those for scene availability are in the
    // table above; a new value is added in the matching place.
    r.ReadEnum("whatToDo", v.whatToDo, UIActionTypeNames());
    r.Read("gameAction", v.gameAction);
    r.Read("canBePressedAtState", v.canBePressedAtState);
    r.Read("pressedAnimatorTrigger", v.pressedAnimatorTrigger);
    r.Read("scene", v.scene);
    ReadSceneType(r, "sceneType", v.sceneType);
    r.ReadEnum("sceneAvailability", v.sceneAvailability, std::span<const content::EnumName<Availability>>(kAvailabilityNames));
    r.Read("hintArrow", v.hintArrow);
    r.Read("hintText", v.hintText);
    // Checked after `whatToDo` has been read, because the rule depends on its value. The other
    // actions may leave `scene` out.
    if (v.whatToDo == UIActionType::OpenScene && !r.Has("scene"))
      r.Fail("scene", "a button that opens a scene names it: {\"scene\": \"Assets/…/Name.scene\"}");
  });
  registry.Component<UIActionListenerView>("UIActionListenerView",
                                           [](UIActionListenerView& v, FieldReader& r) { r.Read("gameAction", v.gameAction); });
  // Registered without a reader, so no authored fields are copied into it.
  registry.Component<AnimatorStatesEmitter>("AnimatorStatesEmitter");

  registry.Component<AnimationEvents>("AnimationEvents", [](AnimationEvents& c, FieldReader& r) {
    ReadCalls(r, "onStarted", c.onStarted);
    ReadCalls(r, "onFinished", c.onFinished);
  });
  registry.Component<TransformScaler>("TransformScaler", [](TransformScaler& c, FieldReader& r) { r.Read("scale", c.scale); });
  registry.Record<DigitAndImage>(
      "DigitAndImage",
      [](DigitAndImage& d, FieldReader& r) {
        std::string digit;
        r.Required("digit", digit);
        const std::u32string points = utf8text::ToCodePoints(digit);
        // The size test comes first, so an empty string never reaches `points[0]`. `7` is one code
        // point, 0x37, and passes; `12` has two and fails; U+1F600 is a single code point but lies
        // above 0xFFFF, so it would not fit the `char16_t` and fails as well.
        if (points.size() != 1 || points[0] > 0xFFFF)
          r.Fail("digit", "a digit is one character, got `" + digit + "`");
        else
          d.digit = static_cast<char16_t>(points[0]);
        r.Read("image", d.image);
      },
      R"({"digit": "0"})");
  registry.Record<DigitsAndImages>("DigitsAndImages", [](DigitsAndImages& d, FieldReader& r) { r.Read("elements", d.elements); });
  registry.Component<MultiImageTargetGraphics>(
      "MultiImageTargetGraphics", [](MultiImageTargetGraphics& c, FieldReader& r) { r.Read("targetGraphics", c.targetGraphics); });

  registry.Component<CountdownView>("CountdownView", [](CountdownView& v, FieldReader& r) {
    // The only required field of this type. It also appears in the JSON at the end of the call, as
    // the required fields of the other types here do, so a new required field belongs in both
    // places.
    r.Required("remoteConfigVariableName", v.remoteConfigVariableName);
    r.Read("infoText", v.infoText);
    r.Read("text", v.text);
    r.Read("updateGameButton", v.updateGameButton);
    r.Read("otherText", v.otherText);
    r.Read("otherButtons", v.otherButtons);
  }, R"({"remoteConfigVariableName": "earlyAccessEnds"})");

  registry.Component<SurveyView>("SurveyView", [](SurveyView& v, FieldReader& r) {
    r.Read("linkToOpen", v.linkToOpen);
    r.Read("surveyQuestions", v.surveyQuestions);
  });
  registry.Component<SurveyQuestionView>("SurveyQuestionView", [](SurveyQuestionView& v, FieldReader& r) {
    r.Read("autoSubmitQuestion", v.autoSubmitQuestion);
    r.ReadEnum("surveyDataType", v.surveyDataType, SurveyDataTypeNames());
    r.Required("question", v.question);
    r.Read("animator", v.animator);
    r.Read("animatorBoolToMarkName", v.animatorBoolToMarkName);
  }, R"({"question": "age"})");
  registry.Component<SurveyQuestionButtonView>("SurveyQuestionButtonView", [](SurveyQuestionButtonView& v, FieldReader& r) {
    r.Read("surveyView", v.surveyView);
    r.Read("buttonValue", v.buttonValue);
  });

  // The picture and caption of an item's close-up.
  registry.Component<SpriteSetter>(
      "SpriteSetter",
      [](SpriteSetter& c, FieldReader& r) {
        r.Required("image", c.image);
        r.Read("text", c.text);
      },
      R"({"image": {"object": "Picture"}})");
  // The sample's required `image` refers to an object called `Picture`, so a neighbour of that
  // name with an `Image` component goes with it. The two names have to stay the same.
  registry.MinimalNeighbours("SpriteSetter", R"([{"name": "Picture", "components": [{"type": "Image"}]}])");

  registry.Component<CrossPromoInitializerView>("CrossPromoInitializerView");
  // A game authored on the tile is only a starting value when the tile sits under a promotion
  // panel: the panel's mediator overwrites it when it registers, with null if there are more tiles
  // than games.
  registry.Component<CrossPromoClickableTileView>("CrossPromoClickableTileView", [](CrossPromoClickableTileView& v, FieldReader& r) {
    r.Read("gameToPromote", v.gameToPromote);
    r.Read("image", v.image);
  });

  // The next four types are registered without readers. MenuScreenView is registered in its own
  // right, beside the two classes derived from it, so that a plain screen can fill the menu's
  // chapter-select and settings handles.
  registry.Component<GameStarterView>("GameStarterView");
  registry.Component<BackButtonSupportView>("BackButtonSupportView");
  registry.Component<InitializeMainMenuCanvasView>("InitializeMainMenuCanvasView");
  registry.Component<MenuScreenView>("MenuScreenView");
  // None of the three screens is required, and the menu's mediator checks each handle before using
  // it.
  registry.Component<MainMenuView>("MainMenuView", [](MainMenuView& v, FieldReader& r) {
    r.Read("startScreen", v.startScreen);
    r.Read("chapterSelect", v.chapterSelect);
    r.Read("settingsScreen", v.settingsScreen);
  });
  // All four fields may be left out; without a resume button the mediator skips the step that
  // enables or disables it.
  registry.Component<StartScreenView>("StartScreenView", [](StartScreenView& v, FieldReader& r) {
    r.Read("resumeButton", v.resumeButton);
    r.Read("facebookLink", v.facebookLink);
    r.Read("makerLink", v.makerLink);
    r.Read("moreGamesLink", v.moreGamesLink);
  });

  // What the front end's buttons call.
  registry.methods()
      .Declare<StartScreenView>("StartScreenView")
      .Method("OnClickNewGame", [](StartScreenView& v) { v.OnClickNewGame(); })
      .Method("OnClickResume", [](StartScreenView& v) { v.OnClickResume(); })
      .Method("OnClickLevelSelect", [](StartScreenView& v) { v.OnClickLevelSelect(); })
      .Method("OnClickSettings", [](StartScreenView& v) { v.OnClickSettings(); })
      .Method("OnClickQuit", [](StartScreenView& v) { v.OnClickQuit(); })
      .Method("OnClickFB", [](StartScreenView& v) { v.OnClickFB(); })
      .Method("OnClickOrvoLogo", [](StartScreenView& v) { v.OnClickOrvoLogo(); })
      .Method("OnClickMoreGames", [](StartScreenView& v) { v.OnClickMoreGames(); });
  // Only the quoted name is visible to content. A C++ method can be renamed by changing the lambda
  // alone, whereas changing the string breaks the content that uses it.
  registry.methods()
      .Declare<BackButtonSupportView>("BackButtonSupportView")
      .Method("BackButtonPressedInvoke", [](BackButtonSupportView& v) { v.BackButtonPressedInvoke(); });
  registry.methods()
      .Declare<UIActionView>("UIActionView")
      .Method("Press", [](UIActionView& v) { v.Press(); });
  registry.methods()
      .Declare<SurveyView>("SurveyView")
      .Method("CheckIfTermsWhereAccepted", [](SurveyView& v) { v.CheckIfTermsWhereAccepted(); })
      .Method("TermsAcceptedButtonPressed", [](SurveyView& v) { v.TermsAcceptedButtonPressed(); })
      .Method("TriggerLoadPersistentScene", [](SurveyView& v) { v.TriggerLoadPersistentScene(); })
      .Method("SubmitSurveysQuestions", [](SurveyView& v) { v.SubmitSurveysQuestions(); })
      .Method("TriggerCloseThisScene", [](SurveyView& v) { v.TriggerCloseThisScene(); })
      .Method("OpenLink", [](SurveyView& v) { v.OpenLink(); });
  registry.methods()
      .Declare<SurveyQuestionButtonView>("SurveyQuestionButtonView")
      .Method("ButtonPressed", [](SurveyQuestionButtonView& v) { v.ButtonPressed(); });
  // Leads a button press to the same OnClick that a pointer click on the tile reaches, so both
  // routes raise the same event.
  registry.methods()
      .Declare<CrossPromoClickableTileView>("CrossPromoClickableTileView")
      .Method("OnClick", [](CrossPromoClickableTileView& v) { v.OnClick(); });
  // These two methods take a value from the call, so its type is given as a template argument; the
  // methods declared above take none.
  registry.methods()
      .Declare<AnimationEvents>("AnimationEvents")
      .Method<std::string>("OnStartedEvent", [](AnimationEvents& c, const std::string& name) { c.OnStartedEvent(name); })
      .Method<std::string>("OnFinishedEvent", [](AnimationEvents& c, const std::string& name) { c.OnFinishedEvent(name); });
}

}  // namespace orvo
