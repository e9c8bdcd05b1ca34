/*
 * Teaches the content type registry to build the service components from authored data. Each
 * registration pairs a type name with a function that copies named fields into a fresh object, and
 * some add a small JSON sample. Values that would only cause trouble later, such as an unknown
 * replace function or a negative duration, are reported while the data is read.
 */
#include "services/service_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "platform/engine/button.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "services/popup_ukraine.h"
#include "services/popup_view.h"
#include "services/popup_window_view.h"
#include "services/replace_string_functions.h"
#include "services/timer_view.h"
#include "services/translate_text_view.h"
// Timeline controller.
#include "services/timeline_controller_view.h"

namespace orvo {

namespace {

// Joins the names for the error message, giving "ApplicationVersion, TimespanDaysHoursSeconds";
// the separator is left out before the first.
std::string FunctionNames() {
  std::string names;
  for (const std::string_view name : ReplaceStringFunctions::Names())
    names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

}  // namespace

// The type names given here are the ones authored data uses, so renaming one means changing the
// data as well.
void RegisterServiceTypes(content::TypeRegistry& registry) {
  using content::FieldReader;

  // Registered by name alone, with no field reader.
  registry.Component<TimerView>("TimerView");
  // Timeline controller.
  registry.Component<TimelineControllerView>("TimelineControllerView");

  // Translated texts.
  registry.Record<SmartTextReplaceRecord>(
      "SmartTextReplace",
      [](SmartTextReplaceRecord& c, FieldReader& r) {
        r.Required("keyToReplace", c.keyToReplace);
        r.Required("function", c.function);
        // Checked here because ReplaceStringFunctions::Find answers an unknown name with an empty
        // function, which would come to light only when the text is shown.
        if (!ReplaceStringFunctions::Exists(c.function))
          r.Fail("function", "`" + c.function + "` is not a replace function; they are " + FunctionNames());
        // The argument isn't checked here: a TimespanDaysHoursSeconds argument that is no whole
        // number throws when the function runs.
        r.Read("argument", c.argument);
      },
      R"({"keyToReplace": "{version}", "function": "ApplicationVersion"})");
  registry.Component<TranslateTextView>(
      "TranslateTextView",
      [](TranslateTextView& c, FieldReader& r) {
        r.Read("text", c.text);
        r.Read("replace", c.authoredReplace);
      },
      R"({"text": {"object": "Label"}})");
  // The sample above points at an object called "Label"; this supplies that object, with the Text
  // component the field needs.
  registry.MinimalNeighbours("TranslateTextView", R"([{"name": "Label", "components": [{"type": "Text"}]}])");
  registry.Component<TranslateRichTextView>(
      "TranslateRichTextView", [](TranslateRichTextView& c, FieldReader& r) { r.Read("text", c.text); },
      R"({"text": {"object": "Label"}})");
  // The same "Label" neighbour, but with a RichText, since that is what this view's field refers
  // to.
  registry.MinimalNeighbours("TranslateRichTextView", R"([{"name": "Label", "components": [{"type": "RichText"}]}])");

  // Popups.
  registry.Component<PopupView>("PopupView", [](PopupView& c, FieldReader& r) {
    // A template left empty is noticed only when a popup is made from it, where
    // PopupView::MakeWindow throws and names the field.
    r.Read("popupTemplate", c.popupTemplate);
    r.Read("popupYellowBlueTemplate", c.popupYellowBlueTemplate);
  });
  registry.Component<PopupWindowView>("PopupWindowView", [](PopupWindowView& c, FieldReader& r) {
    r.Read("title", c.title);
    r.Read("textContent", c.textContent);
    r.Read("buttonText", c.buttonText);
    r.Read("okButton", c.okButton);
    r.Read("exitButton", c.exitButton);
    r.Read("contents", c.contents);
    r.Read("buttonTemplate", c.buttonTemplate);
    r.Read("canvasGroup", c.canvasGroup);
    r.Read("showDuration", c.showDuration);
    // Written as a negated comparison so that NaN is refused too; 0 is accepted.
    if (!(c.showDuration >= 0)) r.Fail("showDuration", "an animation cannot last less than 0 seconds");
    r.Read("hideDuration", c.hideDuration);
    if (!(c.hideDuration >= 0)) r.Fail("hideDuration", "an animation cannot last less than 0 seconds");
    r.Read("canBeClosed", c.canBeClosed);
  });
  registry.Component<PopupUkraine>("PopupUkraine", [](PopupUkraine& c, FieldReader& r) {
    // The information popup sits in the same template tree as its window, and this handle links it
    // to that window.
    r.Read("popupWindowView", c.popupWindowView);
    r.Read("message1", c.message1);
    r.Read("message2", c.message2);
    r.Read("message3", c.message3);
    r.Read("message4", c.message4);
    r.Read("buttonText", c.buttonText);
    r.Read("message4Button", c.message4Button);
  });
}

}  // namespace orvo
