/*
 * Runs popup reactions against a real popup service and inspects the windows they leave behind.
 * PopupRun supplies the loaded popups and an interactable carrying the translation and popup
 * services; a test fills in a reaction, runs it through that interactable and reads the front
 * window or the count. The last test also depends on a remote configuration installed for the
 * whole process and on a stored preference, so its runs build on each other and their order
 * matters.
 */
#include "reactions/popup_reaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "../services/text_stage.h"
#include "object_interactable.h"
#include "framework/exceptions.h"
#include "interaction/interactable.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "platform/online/remote_config.h"
#include "services/popup_ukraine.h"
#include "state/preferences_service.h"

namespace orvo {
namespace {

using services_test::TextStage;


struct PopupRun : TextStage {
  // container must be declared before clicked: members are initialised in that order, and clicked
  // is built from the object container points to.
  PopupRun() : container(LoadPopups().Find("Popups")), clicked(*container, "Popups") {
    clicked.translationService = translation.get();
    clicked.popupService = popups.get();
  }
  // True means that the promise was resolved when React returned. The reaction gets null for the
  // events, so these paths have to work without them.
  bool Run(PopupReaction& reaction) {
    reaction.ForceInitialize([] { return true; }, nullptr);
    return reaction.React(&clicked, "Show a popup").State() == PromiseState::Resolved;
  }
  // Null both when no popup is open and when the front one is of another class; the count is asked
  // first so that the front of an empty service is never requested.
  PopupWindowView* Front() {
    return popups->GetPopupCount() ? dynamic_cast<PopupWindowView*>(&popups->GetFrontPopup()) : nullptr;
  }
  engine::GameObject* container;
  reactions_test::ObjectInteractable clicked;
};

TEST(PopupReaction, ARegularPopupShowsTheTranslatedLabelsAndFinishesAtOnce) {
  PopupRun run;
  PopupReaction reaction;
  reaction.titleLabel = "label.note.title";
  reaction.messageLabel = "label.note.message";
  EXPECT_TRUE(run.Run(reaction)) << "the collection does not wait for the player";
  PopupWindowView* window = run.Front();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->gameObject().Find("Title")->GetComponent<engine::RichText>()->text, "A note");
  EXPECT_EQ(window->gameObject().Find("OK/Label")->GetComponent<engine::Text>()->text, "OK");
  window->Close();
  EXPECT_TRUE(window->IsClosing());
}

TEST(PopupReaction, APopupThatCannotBeClosedIsLeftToTheGameAndOneMayCloseOnReturn) {
  PopupRun run;
  PopupReaction locked;
  locked.titleLabel = "label.note.title";
  locked.canBeClosed = false;
  run.Run(locked);
  PopupWindowView* window = run.Front();
  ASSERT_NE(window, nullptr);
  // The ordinary Close has no effect on a popup made with canBeClosed false, so this window stays
  // open beneath the next one.
  window->Close();
  EXPECT_FALSE(window->IsClosing());

  PopupReaction fleeting;
  fleeting.titleLabel = "label.door";
  fleeting.canBeClosed = false;
  fleeting.closeOnLostFocus = true;
  run.Run(fleeting);
  PopupWindowView* second = run.Front();
  ASSERT_NE(second, window);
  // Pausing and resuming stands for the player leaving and coming back. That closes the second
  // window despite canBeClosed being false, while the first, without closeOnLostFocus, remains.
  run.engine.application().SetPaused(true);
  run.engine.application().SetPaused(false);
  EXPECT_TRUE(second->IsClosing());
  EXPECT_FALSE(window->IsClosing());
}

TEST(PopupReaction, WithoutPopupsTheReactionFails) {
  PopupRun run;
  // Carries no services. ImmediateReaction is then called directly, so the exception is checked
  // where it arises and not through React.
  reactions_test::ObjectInteractable bare(*run.container, "Popups");
  PopupReaction reaction;
  reaction.ForceInitialize([] { return true; }, nullptr);
  EXPECT_THROW(reaction.ImmediateReaction(bare, "Show a popup"), GameLogicException);
}

TEST(PopupReaction, TheInformationPopupShowsOnlyWhenSwitchedOnAndOnceUnlessAskedEveryTime) {
  PopupRun run;
  online::RemoteConfig config;
  // The configuration is reached through a global pointer to this local, hence the
  // Install(nullptr) at the end.
  online::RemoteConfig::Install(&config);
  PopupReaction reaction;
  reaction.popupType = PopupType::Ukraine;

  run.Run(reaction);
  EXPECT_EQ(run.popups->GetPopupCount(), 0) << "switched off";

  config.Set(std::string(PopupReaction::UKRAINE_POPUP_ENABLED), "true");
  config.Set(std::string(PopupReaction::UKRAINE_POPUP_MESSAGE1_TEXT), "Help");
  config.Set(std::string(PopupReaction::UKRAINE_POPUP_MESSAGE4_URL), "https://example.org/help");
  config.Set(std::string(PopupReaction::UKRAINE_POPUP_BUTTON_TEXT), "Close");
  run.Run(reaction);
  // ASSERT, since the lines below look into the popup that must now exist.
  ASSERT_EQ(run.popups->GetPopupCount(), 1);
  PopupUkraine* popup = run.container->GetComponentInChildren<PopupUkraine>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gameObject().Find("M1")->GetComponent<engine::RichText>()->text, "Help");
  EXPECT_EQ(popup->gameObject().Find("M2")->GetComponent<engine::RichText>()->text, "") << "missing texts are empty";
  EXPECT_EQ(popup->gameObject().Find("OK/Label")->GetComponent<engine::Text>()->text, "Close");
  EXPECT_EQ(popup->message4Link(), "https://example.org/help");
  // Read through a new service object, so the mark must be in the stored preferences.
  EXPECT_TRUE(PreferencesService(run.engine.preferences(), run.engine.application()).GetWasUkrainePopupShown());

  run.Run(reaction);
  EXPECT_EQ(run.popups->GetPopupCount(), 1) << "shown once already";
  // Asking for every time outweighs the stored mark: the count goes from 1 to 2.
  config.Set(std::string(PopupReaction::UKRAINE_POPUP_SHOW_EVERY_TIME), "true");
  run.Run(reaction);
  EXPECT_EQ(run.popups->GetPopupCount(), 2);
  online::RemoteConfig::Install(nullptr);
}

}  // namespace
}  // namespace orvo
