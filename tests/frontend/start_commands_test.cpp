/*
 * Runs the new-game click through its two bound commands and checks when a start request comes
 * out. With nothing saved, the first command lets the sequence go on at once; with a saved game it
 * opens a popup and holds the run until a button is pressed. OK lets the second command send the
 * request with its clear-save flag set, while exit fails the run and sends nothing. The fixture
 * records the requests, and the binder's pending count tells a waiting run (1) from one that has
 * ended (0).
 */
#include "frontend/start_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/event_command_binder.h"
#include "platform/mediation/injector.h"
#include "start_doubles.h"

namespace orvo {
namespace {

using test::InMemoryGameState;
using test::FakePopupService;
using test::FakeTranslationService;

// The new-game sequence as the game binds it, over the game state and the stand-in services.
struct NewGame {
  NewGame() {
    injector.Bind<mediation::Dispatcher>().ToValue(dispatcher);
    injector.Bind<IGameStateService>().ToValue(gameState.service);
    injector.Bind<ITranslationService>().ToValue(std::make_shared<FakeTranslationService>());
    injector.Bind<IPopupService>().ToValue(popups);
    // The order of the two commands is the safeguard: the request may go out only after the
    // warning has completed, and a failure of the first keeps the second from running.
    binder.Bind(FrameworkEvents::ON_CLICK_NEW_GAME)
        .To<InformAboutOverridingGameCommand>()
        .To<DispatchUserWantsToStartGameCommand>()
        .InSequence();
    dispatcher->AddListener(FrameworkEvents::USER_WANTS_TO_START_GAME,
                            [this](const UserWantsToStartGameEventData& data) { requests.push_back(data.clearSaveGame); });
  }

  mediation::Injector injector;
  // The dispatcher and injector are declared before the binder, whose initializer takes both, and
  // so they also outlive it.
  std::shared_ptr<mediation::Dispatcher> dispatcher = std::make_shared<mediation::Dispatcher>();
  InMemoryGameState gameState;
  std::shared_ptr<FakePopupService> popups = std::make_shared<FakePopupService>();
  mediation::EventCommandBinder binder{injector, *dispatcher};
  // The clear-save flag of every start request.
  std::vector<std::optional<bool>> requests;
};

TEST(StartCommands, WithoutASavedGameANewGameStartsAtOnce) {
  NewGame game;
  game.dispatcher->Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME);
  EXPECT_TRUE(game.popups->popups.empty());
  EXPECT_EQ(game.requests, std::vector<std::optional<bool>>{true});
  EXPECT_EQ(game.binder.pendingRunCount(), 0u);
}

TEST(StartCommands, ASavedGameIsOverwrittenOnlyOnceThePlayerAgrees) {
  NewGame game;
  game.gameState.SetSaved(true);
  game.dispatcher->Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME);

  ASSERT_EQ(game.popups->popups.size(), 1u);
  // The reference stays good if more popups open, since the service's vector holds each window
  // through its own pointer.
  const test::FakePopupWindow& popup = *game.popups->popups[0];
  // The title goes as a label, the message already translated, the OK button with its default text.
  EXPECT_EQ(popup.title, "newGamePopup.title");
  EXPECT_EQ(popup.message, "<newGamePopup.overrideOldGameMessage>");
  EXPECT_EQ(popup.okButton, "");
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(game.binder.pendingRunCount(), 1u);

  popup.ClickOk();
  EXPECT_EQ(game.requests, std::vector<std::optional<bool>>{true});
  EXPECT_EQ(game.binder.pendingRunCount(), 0u);
  // The command is gone; later presses reach nothing.
  popup.ClickOk();
  popup.ClickExit();
  EXPECT_EQ(game.requests.size(), 1u);
}

TEST(StartCommands, ClosingTheWarningKeepsTheSavedGame) {
  NewGame game;
  game.gameState.SetSaved(true);
  const log::CaptureSink sink;
  game.dispatcher->Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME);
  ASSERT_EQ(game.popups->popups.size(), 1u);

  game.popups->popups[0]->ClickExit();
  // OK after exit must do nothing: the run has already failed, so a late press cannot bring it
  // back.
  game.popups->popups[0]->ClickOk();
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(game.binder.pendingRunCount(), 0u);
  EXPECT_EQ(sink.Texts(log::Level::Error),
            std::vector<std::string>{"Command `InformAboutOverridingGameCommand` for `ON_CLICK_NEW_GAME` failed: "
                                     "the player kept the saved game"});

  // Each click asks again.
  game.dispatcher->Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME);
  ASSERT_EQ(game.popups->popups.size(), 2u);
  game.popups->popups[1]->ClickOk();
  EXPECT_EQ(game.requests, std::vector<std::optional<bool>>{true});
}

}  // namespace
}  // namespace orvo
