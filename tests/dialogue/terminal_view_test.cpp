/*
 * Checks how a terminal switches between its screens and sends input to the current one. An input
 * is looked up among that screen's inputs, its callback calls the screen's success or failure
 * event, and the terminal answers by running the reactions listed for that screen. The reactions
 * here write to the log, so counting lines shows which list ran and how often. The same path is
 * also driven from simulated key presses.
 */
#include "dialogue/terminal_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "device_room.h"
#include "dialogue/terminal_keys.h"
#include "framework/exceptions.h"
#include "platform/engine/keyboard.h"

namespace orvo {
namespace {

using test::DeviceRoom;
using test::Logs;

// A terminal with a menu (Enter: success, Esc: failure) and a second screen (Up: success).
constexpr const char* kTerminal = R"(
  {"name": "Terminal", "components": [
    {"type": "TerminalView", "startScreen": {"object": "Terminal/Menu"}, "screens": [
      {"screen": {"object": "Terminal/Menu"},
       "onSuccess": [{"description": "menu ok", "reactionCollection": {"reactions": [
         {"type": "DebugReaction", "message": "The menu says yes."}]}}],
       "onFailure": [{"description": "menu no", "reactionCollection": {"reactions": [
         {"type": "DebugReaction", "message": "The menu says no."}]}}]},
      {"screen": {"object": "Terminal/Second"},
       "onSuccess": [{"description": "second ok", "reactionCollection": {"reactions": [
         {"type": "DebugReaction", "message": "The second screen says yes."}]}}]}]},
    {"type": "TerminalKeys"}],
   "children": [
    {"name": "Menu", "components": [{"type": "TerminalScreen", "inputs": [
      {"input": "Enter", "callback": [{"type": "MethodCall", "target": {"object": "Terminal/Menu"},
        "component": "TerminalScreen", "method": "OnSuccessEvent"}]},
      {"input": "Esc", "callback": [{"type": "MethodCall", "target": {"object": "Terminal/Menu"},
        "component": "TerminalScreen", "method": "OnFailureEvent"}]}]}]},
    {"name": "Second", "components": [{"type": "TerminalScreen", "inputs": [
      {"input": "Up", "callback": [{"type": "MethodCall", "target": {"object": "Terminal/Second"},
        "component": "TerminalScreen", "method": "OnSuccessEvent"}]}]}]}]})";

// Runs no frames of its own, so a test first sees the terminal as loading the scene left it.
struct Terminal : DeviceRoom {
  Terminal() : DeviceRoom(kTerminal), terminal(Get<TerminalView>("Terminal")) {}
  TerminalScreen& Screen(const std::string& name) { return Get<TerminalScreen>("Terminal/" + name); }
  TerminalView& terminal;
};

TEST(TerminalView, EveryListedScreenStartsHiddenAndTheStartScreenIsCurrent) {
  Terminal room;
  EXPECT_FALSE(room.Object("Terminal/Menu").activeSelf()) << "the start screen is hidden like the others";
  EXPECT_FALSE(room.Object("Terminal/Second").activeSelf());
  EXPECT_EQ(room.terminal.currentScreen(), &room.Screen("Menu"));
}

TEST(TerminalView, ChangingScreenHidesTheOldOneAndShowsTheNew) {
  Terminal room;
  // The menu is already current but hidden, so changing to it must still show it.
  room.terminal.ChangeScreen(&room.Screen("Menu"));
  EXPECT_TRUE(room.Object("Terminal/Menu").activeSelf());
  room.terminal.ChangeScreen(&room.Screen("Second"));
  EXPECT_FALSE(room.Object("Terminal/Menu").activeSelf());
  EXPECT_TRUE(room.Object("Terminal/Second").activeSelf());
  EXPECT_EQ(room.terminal.currentScreen(), &room.Screen("Second"));
  // A null screen is refused before anything changes, so the second screen stays current.
  EXPECT_THROW(room.terminal.ChangeScreen(nullptr), std::invalid_argument);
  EXPECT_EQ(room.terminal.currentScreen(), &room.Screen("Second"));
}

TEST(TerminalView, InputsGoToTheCurrentScreenWhoseResultsRunItsLists) {
  Terminal room;
  // No ChangeScreen has been called yet: the start screen takes input while its object is still
  // hidden.
  room.terminal.InputPressed(Input::Enter);
  room.terminal.InputPressed(Input::Esc);
  EXPECT_EQ(room.Count("The menu says yes."), 1);
  EXPECT_EQ(room.Count("The menu says no."), 1);
  room.terminal.ChangeScreen(&room.Screen("Second"));
  // The second screen lists only Up, so Enter runs no reaction and leaves a line in the log
  // instead.
  room.terminal.InputPressed(Input::Enter);
  EXPECT_EQ(room.Count("No action for input Enter declared in inputs for screen TerminalScreen"), 1);
  EXPECT_EQ(room.Count("The menu says yes."), 1) << "the menu no longer hears the inputs";
  room.terminal.InputPressed(Input::Up);
  room.terminal.InputPressed(Input::Up);
  EXPECT_EQ(room.Count("The second screen says yes."), 2) << "each success runs the list again";
}

TEST(TerminalView, TheKeyboardPlaysTheTerminal) {
  Terminal room;
  engine::Keyboard& keys = room.engine.keyboard();
  keys.Press(engine::Key::Enter);
  room.Frames(3);
  keys.Release(engine::Key::Enter);
  // The release needs a frame of its own to be noticed, so that the next press counts as a new
  // one.
  room.Frames(1);
  EXPECT_EQ(room.Count("The menu says yes."), 1) << "a held key is one press on a screen that does not repeat";
  room.Screen("Menu").repeatHeldInputs = true;
  keys.Press(engine::Key::Enter);
  // With repeating on, the three frames give one press and two repeats; together with the earlier
  // press that makes 1 + 3 = 4.
  room.Frames(3);
  keys.Release(engine::Key::Enter);
  EXPECT_EQ(room.Count("The menu says yes."), 4) << "the press, then each frame it stayed held";
}

TEST(TerminalView, ItsListsAreTheFailuresThenTheSuccessesGatheredOnce) {
  Terminal room;
  const auto lists = room.terminal.AllOperations();
  // Two screens give two lists each. The second screen declares no failure reactions, but its
  // empty list still takes a place.
  ASSERT_EQ(lists.size(), 4u);
  // The order is by result first and by screen second, and the entries point at the screens' own
  // lists, not at copies.
  EXPECT_EQ(lists[0], &room.terminal.screens[0]->onFailure);
  EXPECT_EQ(lists[1], &room.terminal.screens[1]->onFailure);
  EXPECT_EQ(lists[2], &room.terminal.screens[0]->onSuccess);
  EXPECT_EQ(lists[3], &room.terminal.screens[1]->onSuccess);
  room.terminal.screens.pop_back();
  // The result is kept from the first call, so removing a screen afterwards does not shorten it.
  // Only the size is checked here.
  EXPECT_EQ(room.terminal.AllOperations().size(), 4u);
  // A terminal has no message board text to give, so asking for it is an error in the game's logic
  // and throws.
  EXPECT_THROW(room.terminal.MessageBoardText(), GameLogicException);
}

}  // namespace
}  // namespace orvo
