/*
 * Loads small scenes from JSON and checks how the two translating views replace the label in their
 * text component with its translation. A view translates when it starts, and only the rich one
 * does so again when the language event is raised. The stage supplies the engine, the scene folder
 * and the translation table, and it must exist before a scene is loaded or an event raised. Other
 * tests cover labels without a translation, keys replaced by functions, and the errors for a
 * wrongly built scene.
 */
#include "services/translate_text_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/game_events.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "support/log_order.h"
#include "text_stage.h"

namespace orvo {
namespace {

using engine::SystemLanguage;
using log::CaptureSink;
using log::Level;
using services_test::Table;
using services_test::TextStage;

// A plain and a rich text of the same label, side by side.
constexpr const char* kTwoTexts = R"({"objects": [
  {"name": "Plain", "components": [{"type": "Text", "text": "label.sign"}, {"type": "TranslateTextView"}]},
  {"name": "Rich", "components": [{"type": "RichText", "text": "label.sign"}, {"type": "TranslateRichTextView"}]}]})";

// Dereferences both lookups unchecked, so the path must exist and carry a Text. A rich text needs
// the helper below, because it is read through another component type.
std::string PlainText(const engine::Scene& scene, const char* path) {
  return scene.Find(path)->GetComponent<engine::Text>()->text;
}
std::string RichText(const engine::Scene& scene, const char* path) {
  return scene.Find(path)->GetComponent<engine::RichText>()->text;
}

// Both objects start from the same label, so the difference comes from the view. The plain view
// puts the character U+00A0 where the translation holds the nobr tag.
TEST(TranslateViews, APlainTextShowsANoBreakSpaceWhereARichTextKeepsTheTag) {
  TextStage stage;
  const engine::Scene& scene = stage.Load("Assets/Texts.scene", kTwoTexts);
  EXPECT_EQ(PlainText(scene, "Plain"), "Exit\u00A0B");
  EXPECT_EQ(RichText(scene, "Rich"), "Exit<nobr> </nobr>B");
}

TEST(TranslateViews, OnlyRichTextsAreTranslatedAgainWhenTheLanguageChanges) {
  TextStage stage;
  const engine::Scene& scene = stage.Load("Assets/Texts.scene", kTwoTexts);
  // Swapping the table does not touch the shown texts; the event below does that. The sink is
  // created in between, so it holds only lines written from the event on.
  stage.translation->ResetTranslationFile(Table(SystemLanguage::Polish), true);
  const CaptureSink sink;
  GameEvents::current().GameLanguageHasBeenChangedEvent();

  EXPECT_EQ(RichText(scene, "Rich"), "Wyjście<nobr> </nobr>B");
  EXPECT_EQ(PlainText(scene, "Plain"), "Exit\u00A0B") << "a plain text keeps the language it was shown in";
  // An exact list with one line proves that the plain view did not retranslate silently either.
  EXPECT_THAT(sink.Texts(Level::Information),
              testing::ElementsAre("Retranslated `Texts`-`Rich` (label.sign) to Polish: Wyjście<nobr> </nobr>B"));

  // Once its scene is gone, a view hears nothing more.
  stage.Unload("Assets/Texts.scene");
  // A new sink, because the first one already holds a "Retranslated" line from before the unload.
  const CaptureSink after;
  GameEvents::current().GameLanguageHasBeenChangedEvent();
  EXPECT_FALSE(after.Contains(Level::Information, "Retranslated"));
}

// The order is awake, language event, start. A view that reacted to the event before its start
// would replace the label with a text and then look that text up as a label.
TEST(TranslateViews, ARichTextThatHasNotStartedKeepsItsLabelForItsStart) {
  TextStage stage;
  // Inactive: its view awoke (it has a mediator) only once the object is made active.
  engine::Scene& scene = stage.Load("Assets/Texts.scene", R"({"objects": [
    {"name": "Later", "active": false, "components": [{"type": "RichText", "text": "label.door"},
                                                       {"type": "TranslateRichTextView"}]}]})");
  engine::GameObject& later = *scene.Find("Later");
  later.SetActive(true);
  GameEvents::current().GameLanguageHasBeenChangedEvent();
  // Still the label: making the object active wakes the view, but its start waits for the next
  // tick.
  EXPECT_EQ(RichText(scene, "Later"), "label.door");
  stage.engine.Tick(TextStage::kFrame);
  EXPECT_EQ(RichText(scene, "Later"), "Door");
}

// Two views ask for the label and the rich one asks again on the event, yet the table warns once
// per label. The shown text keeps the label, so the gap can be traced.
TEST(TranslateViews, ALabelNoFileDefinesShowsTheMissingTextWithOneWarning) {
  TextStage stage;
  const CaptureSink sink;
  const engine::Scene& scene = stage.Load("Assets/Texts.scene", R"({"objects": [
    {"name": "A", "components": [{"type": "Text", "text": "label.nowhere"}, {"type": "TranslateTextView"}]},
    {"name": "B", "components": [{"type": "RichText", "text": "label.nowhere"}, {"type": "TranslateRichTextView"}]}]})");
  EXPECT_EQ(PlainText(scene, "A"), "<Not added to translations> label.nowhere");
  EXPECT_EQ(RichText(scene, "B"), "<Not added to translations> label.nowhere");
  GameEvents::current().GameLanguageHasBeenChangedEvent();
  EXPECT_THAT(sink.Texts(Level::Warning), testing::ElementsAre("Label `label.nowhere` not found in translations."));
}

TEST(TranslateViews, APlainTextsKeysAreReplacedByTheFunctionsItNames) {
  TextStage stage;
  // Set before the load, because a plain text is filled once at its start and would not follow a
  // later change.
  stage.engine.application().SetVersion("2.4.1");
  const engine::Scene& scene = stage.Load("Assets/Texts.scene", R"({"objects": [
    {"name": "Keys", "components": [{"type": "Text", "text": "label.count"}, {"type": "TranslateTextView", "replace": [
      {"type": "SmartTextReplace", "keyToReplace": "{n}", "function": "ApplicationVersion"}]}]},
    {"name": "Time", "components": [{"type": "Text", "text": "label.count"}, {"type": "TranslateTextView", "replace": [
      {"type": "SmartTextReplace", "keyToReplace": "{n}", "function": "TimespanDaysHoursSeconds", "argument": "61"}]}]},
    {"name": "Bad", "components": [{"type": "Text", "text": "label.count"}, {"type": "TranslateTextView", "replace": [
      {"type": "SmartTextReplace", "keyToReplace": "{n}", "function": "TimespanDaysHoursSeconds", "argument": "soon"}]}]}]})");
  EXPECT_EQ(PlainText(scene, "Keys"), "2.4.1 keys");
  // The units are labels too; this table has none of them.
  EXPECT_EQ(PlainText(scene, "Time"),
            "1 <Not added to translations> time.minute 1 <Not added to translations> time.second  keys");
  EXPECT_EQ(PlainText(scene, "Bad"), "{n} keys") << "a failing function leaves the key";
}

TEST(TranslateViews, AReplaceFunctionThatDoesNotExistIsALoadError) {
  TextStage stage;
  stage.folder.Write("Assets/Bad.scene", R"({"objects": [
    {"name": "Keys", "components": [{"type": "Text", "text": "label.count"}, {"type": "TranslateTextView", "replace": [
      {"type": "SmartTextReplace", "keyToReplace": "{n}", "function": "PlayerName"}]}]}]})");
  // Loaded through the engine directly, since the test needs the operation itself to read its
  // error.
  const auto operation = stage.engine.scenes().LoadSceneAsync("Assets/Bad.scene");
  stage.engine.Tick(TextStage::kFrame);
  // An assertion, because the error text means something only when the load has failed.
  ASSERT_FALSE(operation->succeeded());
  // The message gives the path of the field and the names that would be accepted, so adding a
  // replace function changes this expectation.
  EXPECT_THAT(operation->error(), testing::HasSubstr("field `replace[0].function`: `PlayerName` is not a replace function; "
                                                     "they are ApplicationVersion, TimespanDaysHoursSeconds"));
}

TEST(TranslateViews, AViewWithoutItsTextComponentSaysWhatItNeeds) {
  TextStage stage;
  const CaptureSink sink;
  stage.Load("Assets/Texts.scene", R"({"objects": [{"name": "Bare", "components": [{"type": "TranslateTextView"}]},
    {"name": "Wrong", "components": [{"type": "Text", "text": "label.door"}, {"type": "TranslateRichTextView"}]}]})");
  // One exception per view. A plain Text does not satisfy the rich view, so "Wrong" fails just
  // like "Bare", which has no text at all.
  EXPECT_EQ(test::CountOf(sink.Texts(Level::Exception), std::string(TRANSLATE_TEXT_NEEDS_TEXT)), 2u);
  EXPECT_TRUE(sink.Contains(Level::Error, "`Bare` (TranslateTextView) failed in Awake:"));
  EXPECT_TRUE(sink.Contains(Level::Error, "`Wrong` (TranslateRichTextView) failed in Awake:"));
}

TEST(TranslateViews, TheViewsCarryTheirLabelForTheAuthoringTools) {
  TextStage stage;
  // Inactive, so not started: read as a tool collecting labels reads them.
  engine::Scene& scene = stage.Load("Assets/Texts.scene", R"({"objects": [
    {"name": "Plain", "active": false, "components": [{"type": "Text", "text": "label.sign"},
      {"type": "TranslateTextView", "text": {"object": "Plain"}}]},
    {"name": "Rich", "active": false, "components": [{"type": "RichText", "text": "label.sign"},
      {"type": "TranslateRichTextView", "text": {"object": "Rich"}}]}]})");
  auto* plain = scene.Find("Plain")->GetComponent<TranslateTextView>();
  auto* rich = scene.Find("Rich")->GetComponent<TranslateRichTextView>();
  // Both pointers are used below, so the test has to stop here if a component is missing.
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(rich, nullptr);
  ASSERT_EQ(plain->translatableElements().size(), 1u);
  EXPECT_EQ(plain->translatableElements()[0]->Label(), "label.sign");
  EXPECT_EQ(rich->Label(), "label.sign");
  EXPECT_EQ(rich->Name(), "Rich");
  EXPECT_FALSE(rich->IsNull());
  // Changed before the view starts, so the start translates the new label and the text becomes
  // "Door" instead of the sign's text.
  plain->SetLabel("label.door");
  scene.Find("Plain")->SetActive(true);
  stage.engine.Tick(TextStage::kFrame);
  EXPECT_EQ(PlainText(scene, "Plain"), "Door");
}

}  // namespace
}  // namespace orvo
