/*
 * Drives message boards through SetText, Append, Clear and Submit and checks what they keep, show
 * and run. The boards come from scene text whose operations log a line each, so counting lines in
 * the captured log tells which list ran and how often. Most tests share a board with a label, an
 * animator and the code 1234; two build a barer one, for a word and for a low character limit.
 */
#include "dialogue/message_board_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "device_room.h"
#include "platform/engine/animator.h"
#include "platform/engine/ui.h"

namespace orvo {
namespace {

using test::DeviceRoom;
using test::Logs;
using ::testing::Contains;
using ::testing::Not;

// A board with a label, an animator that knows "showMessageBoard", and a log line for each list;
// submitting checks the code "1234" first.
std::string BoardScene(const std::string& more = "") {
  // `more` lands between two fields of the board, so it has to end in a comma when it is not
  // empty. The second submit entry names no text and takes what the first refuses: for 1243 only
  // the wrong-code line is logged.
  return R"({"name": "Label", "components": [{"type": "Text"}]},
  {"name": "Board", "components": [
    {"type": "Animator", "controller": {"type": "AnimatorController",
      "parameters": [{"name": "showMessageBoard", "type": "Bool"}],
      "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]}},
    {"type": "MessageBoardView", "text": {"object": "Label"}, )" + more + R"(
     "onTextReceivedCollection": )" + Logs("received", "The board took the text.") + R"(,
     "onClearCollection": )" + Logs("cleared", "The board is empty.") + R"(,
     "onSubmitCollection": [
       {"description": "right code", "messageBoardText": "1234",
        "reactionCollection": {"reactions": [{"type": "DebugReaction", "message": "The code opens the drawer."}]}},
       {"description": "wrong code",
        "reactionCollection": {"reactions": [{"type": "DebugReaction", "message": "Wrong code."}]}}]}]})";
}

struct Board : DeviceRoom {
  Board() : DeviceRoom(BoardScene()), board(Get<MessageBoardView>("Board")) {}
  MessageBoardView& board;
};

struct CodeCase {
  const char* typed;
  bool opens;
};

// The code is compared exactly: case, blanks and every character count.
TEST(MessageBoardView, SubmitComparesTheTextExactly) {
  const CodeCase cases[] = {
      {"1234", true}, {"1243", false}, {"123", false}, {"12345", false},
      {" 1234", false}, {"1234 ", false}, {"12 34", false}, {"", false},
  };
  for (const CodeCase& c : cases) {
    // A room of its own for each text keeps the counts at 0 or 1, and checking both lines shows
    // that one entry ran and the other did not.
    Board room;
    room.board.SetText(c.typed);
    room.board.Submit();
    EXPECT_EQ(room.Count("The code opens the drawer."), c.opens ? 1 : 0) << "typed `" << c.typed << "`";
    EXPECT_EQ(room.Count("Wrong code."), c.opens ? 0 : 1) << "typed `" << c.typed << "`";
    EXPECT_EQ(room.board.currentText, c.typed) << "a submit keeps the text";
  }
}

TEST(MessageBoardView, LettersAreComparedWithTheirCase) {
  DeviceRoom room(R"({"name": "Board", "components": [{"type": "MessageBoardView", "onSubmitCollection": [
    {"description": "word", "messageBoardText": "Open", "reactionCollection": {"reactions": [
      {"type": "DebugReaction", "message": "The word is right."}]}}]}]})");
  auto& board = room.Get<MessageBoardView>("Board");
  // The three texts share one log, so the total tells the rule: an exact comparison gives 1, one
  // that ignored case would give 3.
  for (const char* typed : {"open", "OPEN", "Open"}) {
    board.SetText(typed);
    board.Submit();
  }
  EXPECT_EQ(room.Count("The word is right."), 1);
}

TEST(MessageBoardView, AppendingUpToTheLimitIsAcceptedAndOneMoreIsRefused) {
  Board room;
  room.board.SetText(std::string(998, 'x'));
  // 998 and 2 make exactly 1000, the limit when the scene sets none, and each of the two calls
  // runs the received list once.
  room.board.Append("yz");
  EXPECT_EQ(room.board.currentText.size(), 1000u);
  EXPECT_EQ(room.Count("The board took the text."), 2);
  room.board.Append("!");
  EXPECT_EQ(room.board.currentText.size(), 1000u) << "the old text stays";
  EXPECT_EQ(room.Count("The board took the text."), 2) << "nothing runs for a refused text";
  EXPECT_EQ(room.Count("Max Number Of Characters Accepted by the message board has been Exceeded!"), 1);
  room.board.SetText(std::string(1001, 'a'));
  EXPECT_EQ(room.board.currentText.size(), 1000u);
  EXPECT_EQ(room.Count("Exceeded!"), 2);
}

TEST(MessageBoardView, TheLimitCountsCharactersNotBytes) {
  DeviceRoom room(R"({"name": "Board", "components": [{"type": "MessageBoardView", "maxNumberOfCharactersAccepted": 3}]})");
  auto& board = room.Get<MessageBoardView>("Board");
  // Three letters of two bytes each in UTF-8: a count of bytes would give 6 and refuse them at a
  // limit of 3.
  board.Append("żół");
  EXPECT_EQ(board.currentText, "żół");
  board.Append("ć");
  EXPECT_EQ(board.currentText, "żół");
}

TEST(MessageBoardView, ADisabledBoardNeitherChangesNorRunsAndKeepsItsTextWhenEnabled) {
  Board room;
  room.board.SetText("12");
  // Setting 12 has already logged once, so the later count is compared with this one, not with
  // zero.
  const int received = room.Count("The board took the text.");
  room.board.SetEnable(false);
  room.board.Append("3");
  room.board.SetText("99");
  room.board.Clear();
  room.board.Submit();
  EXPECT_EQ(room.board.currentText, "12");
  EXPECT_EQ(room.Count("The board took the text."), received);
  EXPECT_EQ(room.Count("The board is empty."), 0);
  EXPECT_EQ(room.Count("Wrong code."), 0);
  room.board.SetEnable(true);
  EXPECT_EQ(room.board.currentText, "12");
  // 34 completes the kept 12 to 1234; had the 3 been added while disabled, the text would be 12334
  // and the code would fail.
  room.board.Append("34");
  room.board.Submit();
  EXPECT_EQ(room.Count("The code opens the drawer."), 1);
}

TEST(MessageBoardView, TheLabelAndTheAnimatorFollowTheText) {
  Board room;
  auto& animator = room.Get<engine::Animator>("Board");
  auto& label = room.Get<engine::Text>("Label");
  room.board.Append("7");
  EXPECT_EQ(label.text, "7");
  EXPECT_TRUE(animator.GetBool(MessageBoardView::SHOW_MESSAGE_BOARD));
  room.board.Clear();
  EXPECT_EQ(label.text, "");
  EXPECT_FALSE(animator.GetBool(MessageBoardView::SHOW_MESSAGE_BOARD));
  EXPECT_EQ(room.Count("The board is empty."), 1);
}

TEST(MessageBoardView, ItsListsAreItsOperationsInOrderAndItsTextIsWhatOperationsRead) {
  Board room;
  room.board.SetText("42");
  EXPECT_EQ(room.board.MessageBoardText(), "42");
  const auto lists = room.board.AllOperations();
  ASSERT_EQ(lists.size(), 3u);
  // Addresses are compared, so the operations must be the board's own lists and not copies of
  // them.
  EXPECT_EQ(lists[0], &room.board.onTextReceivedCollection);
  EXPECT_EQ(lists[1], &room.board.onClearCollection);
  EXPECT_EQ(lists[2], &room.board.onSubmitCollection);
}

}  // namespace
}  // namespace orvo
