/*
 * Opens popups through the service on a loaded popup scene and follows them from creation to
 * removal. Each window is made as a child of the scene's container and announced in the stage's
 * list of opened titles. Close takes it out of the service's count at once, but the object stays
 * until its hide animation ends, and only then is its title added to the closed list. Tests that
 * click through the pointer first wait for the show animation, while those that call Press on a
 * button need no wait.
 */
#include "services/popup_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/game_events.h"
#include "platform/engine/button.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "services/popup_ukraine.h"
#include "services/popup_window_view.h"
#include "text_stage.h"

namespace orvo {
namespace {

using engine::SystemLanguage;
using log::CaptureSink;
using log::Level;
using services_test::Table;
using services_test::TextStage;

// The cast is to a reference, so a popup of another type throws std::bad_cast here and is not used
// as the wrong class.
PopupWindowView& Window(IPopupWindow& popup) { return dynamic_cast<PopupWindowView&>(popup); }

// Titles and messages are RichText and button labels are Text, hence two helpers. The child, given
// as a path such as "OK/Label", and its component must exist, since neither result is checked for
// null.
std::string RichTextOf(const engine::GameObject& window, const char* child) {
  return window.Find(child)->GetComponent<engine::RichText>()->text;
}
std::string TextOf(const engine::GameObject& window, const char* child) {
  return window.Find(child)->GetComponent<engine::Text>()->text;
}

// A stage with the popup scene loaded, in English unless told otherwise. Tests of the service
// without a container start from TextStage itself.
struct PopupStage : TextStage {
  explicit PopupStage(SystemLanguage language = SystemLanguage::English) : TextStage(Table(language)) {
    // Points into the loaded scene, so it is good only as long as that scene stays loaded. Its
    // children are the windows, those animating out included.
    container = &LoadPopups().Find("Popups")->transform();
  }
  // Gives no button text, so these windows get the default one.
  IPopupWindow& Open(const char* title, const char* message = "label.door") {
    return popups->CreatePopup(translation->Translate(title), translation->Translate(message), std::nullopt);
  }
  engine::Transform* container = nullptr;
};

TEST(Popups, AWindowIsMadeFromTheTemplateWithItsTextsAndAnnounced) {
  PopupStage stage(SystemLanguage::Polish);
  const CaptureSink sink;
  PopupWindowView& window = Window(stage.Open("label.note.title", "label.note.message"));

  // The newest window is the container's last child.
  EXPECT_EQ(&window.gameObject(), stage.container->gameObject().children().back().get());
  EXPECT_EQ(RichTextOf(window.gameObject(), "Title"), "Notatka");
  EXPECT_EQ(RichTextOf(window.gameObject(), "Message"), "Klucz \"tu\"");
  // No button text given: the translation of "popup.okButton".
  EXPECT_EQ(TextOf(window.gameObject(), "OK/Label"), "Dobrze");
  EXPECT_EQ(window.titleTranslatedString().Label(), "label.note.title");
  EXPECT_TRUE(sink.Contains(Level::Information, "Initializing popup `label.note.title`."));
  EXPECT_EQ(stage.opened, std::vector<std::string>{"label.note.title"});
  EXPECT_EQ(stage.popups->GetPopupCount(), 1);
}

TEST(Popups, AGivenButtonTextTakesThePlaceOfTheDefault) {
  PopupStage stage;
  IPopupWindow& popup = stage.popups->CreatePopup(stage.translation->Translate("label.note.title"),
                                                  stage.translation->Translate("label.door"),
                                                  stage.translation->Translate("label.sign"));
  // A plain text: the no-break tag becomes the character.
  EXPECT_EQ(TextOf(Window(popup).gameObject(), "OK/Label"), "Exit\u00A0B");
}

// Two counts are followed here: GetPopupCount leaves out a window as soon as it is closing, while
// childCount includes it until it is removed.
TEST(Popups, TheFrontPopupPassesOverOneThatIsAnimatingOut) {
  PopupStage stage;
  IPopupWindow& first = stage.Open("label.note.title");
  IPopupWindow& second = stage.Open("label.door");
  EXPECT_EQ(&stage.popups->GetFrontPopup(), &second);
  EXPECT_EQ(stage.popups->GetPopupCount(), 2);

  second.Close();
  EXPECT_TRUE(second.IsClosing());
  EXPECT_EQ(&stage.popups->GetFrontPopup(), &first);
  EXPECT_EQ(stage.popups->GetPopupCount(), 1);
  // Still there while its hide animation runs (half a second), then gone and announced.
  stage.Wait(0.25f);
  // 0.25 of the 0.5 seconds have passed: both windows are still in the container and no closing
  // has been announced.
  EXPECT_EQ(stage.container->gameObject().childCount(), 2u);
  EXPECT_TRUE(stage.closed.empty());
  // Brings the time since Close to 0.25 + 0.4 = 0.65 seconds, past the end of the animation.
  stage.Wait(0.4f);
  EXPECT_EQ(stage.container->gameObject().childCount(), 1u);
  EXPECT_EQ(stage.closed, std::vector<std::string>{"label.door"});

  first.Close();
  EXPECT_EQ(stage.popups->GetPopupCount(), 0);
  // The inner catch checks the message and throws again, because EXPECT_THROW has to see the
  // exception to check its type.
  EXPECT_THROW(
      {
        try {
          stage.popups->GetFrontPopup();
        } catch (const std::out_of_range& e) {
          EXPECT_STREQ(e.what(), "There are no open popups.");
          throw;
        }
      },
      std::out_of_range);
}

// One Close right after opening starts the half-second animation, as the second window of the test
// before shows. Here a second Close follows with no time between, and the window is removed
// without it.
TEST(Popups, ClosingAWindowThatIsHiddenAlreadyRemovesItAtOnce) {
  PopupStage stage;
  IPopupWindow& popup = stage.Open("label.note.title");
  popup.Close();
  popup.Close();
  // A single frame is allowed for the removal, so the test doesn't require it to happen inside
  // Close.
  stage.engine.Tick(TextStage::kFrame);
  EXPECT_EQ(stage.container->gameObject().childCount(), 0u) << "gone in the frame, without the hide animation";
  EXPECT_EQ(stage.closed, std::vector<std::string>{"label.note.title"});
}

TEST(Popups, TheButtonsArePressedThroughThePointerOverEverythingBehind) {
  PopupStage stage;
  // A clickable object in the world right under the OK button.
  engine::Scene& world = stage.Load("Assets/World.scene", R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}, {"type": "Physics2DRaycaster"}]},
    {"name": "Crate", "components": [{"type": "BoxCollider2D", "size": [100, 100]}]}]})");
  int presses = 0;
  // Put on the crate to count the presses that get past the window.
  struct Counter : engine::Component, engine::IPointerDownHandler {
    using Component::Component;
    int* count = nullptr;
    void OnPointerDown(const engine::PointerEventData&) override { ++*count; }
  };
  world.Find("Crate")->AddComponent<Counter>().count = &presses;

  PopupWindowView& window = Window(stage.Open("label.note.title"));
  int answered = 0;
  window.OnOkClicked([&] { ++answered; });
  // Long enough for the show animation: after 0.3 seconds a window is at full alpha and scale.
  stage.Wait(0.3f);
  engine::GameObject& ok = *window.gameObject().Find("OK");
  // The crate lies under this button too, but its count is read only at the end, where 1 means
  // that this click added nothing and the next one added the press.
  stage.engine.input().ClickObject(ok);
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(window.IsClosing()) << "the OK button closes the window first";
  // While it animates out it takes no press; a press there falls through to the world again.
  stage.engine.input().Click(ok.GetComponent<engine::Button>()->screenRect().center);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(presses, 1);
}

// The click comes straight after opening, with no wait, so the window has to hold presses back
// from the very start of its show animation.
TEST(Popups, AnOpenWindowKeepsPressesFromTheWorld) {
  PopupStage stage;
  engine::Scene& world = stage.Load("Assets/World.scene", R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}, {"type": "Physics2DRaycaster"}]},
    {"name": "Crate", "components": [{"type": "BoxCollider2D", "size": [100, 100]}]}]})");
  stage.Open("label.note.title");
  bool background = false;
  stage.engine.input().backgroundPressed.Add([&](const engine::PointerEventData&) { background = true; });
  stage.engine.input().ClickObject(*world.Find("Crate"));
  // The press reaches neither the crate nor the background handler: the window takes it, and it
  // doesn't count as a press on nothing.
  EXPECT_EQ(stage.engine.input().pressed().Get(), nullptr);
  EXPECT_FALSE(background);
}

// DisableExiting hides both buttons and also makes a plain Close do nothing, so code that calls
// Close is stopped as well as the player. Close(true) goes past it.
TEST(Popups, AWindowThatCannotBeClosedIgnoresCloseUntilForced) {
  PopupStage stage;
  PopupWindowView& window = Window(stage.Open("label.note.title"));
  window.DisableExiting();
  EXPECT_FALSE(window.gameObject().Find("OK")->activeSelf());
  EXPECT_FALSE(window.gameObject().Find("Close")->activeSelf());
  window.Close();
  EXPECT_FALSE(window.IsClosing());
  window.Close(true);
  EXPECT_TRUE(window.IsClosing());
}

TEST(Popups, ExtraButtonsRunTheirActions) {
  PopupStage stage;
  IPopupWindow& popup = stage.Open("label.note.title");
  int later = 0;
  popup.AddButton(stage.translation->Translate("label.door"), [&] { ++later; });
  const engine::GameObject& extra = *Window(popup).gameObject().Find("Buttons/Extra");
  EXPECT_EQ(TextOf(extra, "Label"), "Door");
  stage.Wait(0.3f);
  stage.engine.input().ClickObject(extra);
  EXPECT_EQ(later, 1);
  // An added button runs its action and nothing more. An action that should also end the popup has
  // to call Close itself.
  EXPECT_FALSE(popup.IsClosing()) << "only OK and close close the window";
}

TEST(Popups, TheExitGamePopupQuitsTheApplicationOnOk) {
  PopupStage stage(SystemLanguage::Polish);
  PopupWindowView& window = Window(stage.popups->CreateExitGamePopup());
  EXPECT_EQ(RichTextOf(window.gameObject(), "Title"), "Wyjść?");
  EXPECT_EQ(RichTextOf(window.gameObject(), "Message"), "Na pewno?");
  EXPECT_EQ(TextOf(window.gameObject(), "OK/Label"), "Wyjdź");
  EXPECT_FALSE(stage.engine.application().quitRequested());
  // Press acts on the button directly, without the pointer, so the test needn't wait for the
  // window to appear.
  window.gameObject().Find("Close")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(stage.engine.application().quitRequested());
  // The first window is closing by now, so the OK button is tried on a new one.
  PopupWindowView& again = Window(stage.popups->CreateExitGamePopup());
  again.gameObject().Find("OK")->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(stage.engine.application().quitRequested());
}

// With the time scale at 0, scaled time stands still, so both animations have to run on real time.
// Otherwise a popup opened during a pause would stay at alpha 0 and never go away.
TEST(Popups, TheShowAnimationRunsWhileTheGameIsPaused) {
  PopupStage stage;
  stage.engine.SetTimeScale(0);
  PopupWindowView& window = Window(stage.Open("label.note.title"));
  const engine::CanvasGroup& group = *window.gameObject().GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group.alpha, 0);
  stage.Wait(0.3f);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_FLOAT_EQ(window.transform().localScale().x, PopupWindowView::SHOWN_SCALE);
  window.Close();
  // Longer than the half second that hiding takes, so the window must be gone although the game is
  // still paused.
  stage.Wait(0.6f);
  EXPECT_EQ(stage.container->gameObject().childCount(), 0u);
}

TEST(Popups, AWindowHearsTheAppComingBack) {
  PopupStage stage;
  PopupWindowView& window = Window(stage.Open("label.note.title"));
  int returned = 0;
  window.OnReturnedFromPause([&] { ++returned; });
  engine::Application& application = stage.engine.application();
  application.SetFocus(false);
  application.SetFocus(true);
  application.SetPaused(true);
  application.SetPaused(false);
  // One for the focus regained and one for the pause ended. Losing focus and being paused add
  // nothing.
  EXPECT_EQ(returned, 2);
  window.Close();
  // The second Close skips the hide animation, so one frame is enough to get rid of the window
  // before the app comes back again.
  window.Close();
  stage.engine.Tick(TextStage::kFrame);
  application.SetFocus(false);
  application.SetFocus(true);
  EXPECT_EQ(returned, 2) << "a window that is gone hears nothing";
}

TEST(Popups, TheInformationPopupShowsItsMessagesAndOpensItsLink) {
  PopupStage stage;
  PopupUkraine& popup = stage.popups->CreateUkrainePopup();
  const engine::GameObject& window = popup.gameObject();
  EXPECT_EQ(RichTextOf(window, "Title"), "Ukraine");
  // These texts are made by hand and not looked up in the table, so the test needs no labels for
  // them.
  popup.SetMessage1(TranslatedString("m1", "One", SystemLanguage::Unknown));
  popup.SetMessage4(TranslatedString("m4", "Four", SystemLanguage::Unknown));
  popup.SetButtonText(TranslatedString("b", "Close", SystemLanguage::Unknown));
  EXPECT_EQ(RichTextOf(window, "M1"), "One");
  EXPECT_EQ(RichTextOf(window, "M4"), "Four");
  EXPECT_EQ(TextOf(window, "OK/Label"), "Close");

  std::vector<std::string> links;
  // The handler writes to a local vector, so it is removed by its id below. Left in place, it
  // could be called after the vector is gone.
  const auto id = GameEvents::current().UserClickedLink.Add(
      [&](const std::string& context, const std::string& url) { links.push_back(context + " " + url); });
  popup.SetMessage4Link("https://example.org/help");
  int ok = 0;
  popup.SetButtonAction([&] { ++ok; });
  const CaptureSink sink;
  // One press has three results, each checked below: a log line, an event that carries the popup's
  // name with the address, and the page opened by the application.
  window.Find("Link")->GetComponent<engine::Button>()->Press();
  window.Find("OK")->GetComponent<engine::Button>()->Press();
  GameEvents::current().UserClickedLink.Remove(id);

  EXPECT_TRUE(sink.Contains(Level::Information, "opening link https://example.org/help"));
  EXPECT_EQ(links, std::vector<std::string>{"Ukraine popup https://example.org/help"});
  ASSERT_EQ(stage.engine.application().openedUrls().size(), 1u);
  EXPECT_EQ(stage.engine.application().openedUrls()[0].url, "https://example.org/help");
  EXPECT_EQ(ok, 1);
}

// Without a container the count is simply 0, but creating a popup is an error and throws
// std::logic_error.
TEST(Popups, WithoutAContainerThereIsNoPopup) {
  TextStage stage;
  EXPECT_EQ(stage.popups->GetPopupCount(), 0);
  EXPECT_THROW(stage.popups->CreatePopup(stage.translation->Translate("label.door"),
                                         stage.translation->Translate("label.door"), std::nullopt),
               std::logic_error);
  // The container goes with its scene, and the service forgets it.
  stage.LoadPopups();
  EXPECT_NE(stage.popups->popupView(), nullptr);
  stage.Unload("Assets/Popups.scene");
  // Null after the unload, so the service doesn't keep a pointer to a view that went with its
  // scene.
  EXPECT_EQ(stage.popups->popupView(), nullptr);
}

}  // namespace
}  // namespace orvo
