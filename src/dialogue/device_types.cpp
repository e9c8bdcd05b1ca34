/*
 * Teaches the content registry the message board, the terminal parts and the two mini-games. Each
 * type is registered under its content name, with a reader that copies authored values into its
 * fields and checks ranges where a wrong value would break the device. Types with required
 * references also bring a small sample of fields and the neighbouring objects that sample names.
 * The last part declares the methods that can be called by name, which is how a screen's input
 * reaches a game or a board.
 */
#include "dialogue/device_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "dialogue/message_board_view.h"
#include "platform/engine/ui.h"
#include "dialogue/notifier.h"
#include "dialogue/pong_game_terminal_screen.h"
#include "dialogue/snake_game_terminal_screen.h"
#include "dialogue/terminal_keys.h"
#include "dialogue/terminal_screen.h"
#include "dialogue/terminal_view.h"

namespace orvo {

using content::FieldReader;

namespace {

// Shared by the plain screen and both games. The games' screens are terminal screens too, so their
// readers call this first and then read their own fields.
void ReadScreen(TerminalScreen& screen, FieldReader& r) {
  r.Read("inputs", screen.inputs);
  r.Read("repeatHeldInputs", screen.repeatHeldInputs);
}

}  // namespace

void RegisterDeviceTypes(content::TypeRegistry& registry) {
  registry.Component<MessageBoardView>("MessageBoardView", [](MessageBoardView& v, FieldReader& r) {
    r.Read("text", v.text);
    r.Read("currentText", v.currentText);
    r.Read("isEnabled", v.isEnabled);
    r.Read("maxNumberOfCharactersAccepted", v.maxNumberOfCharactersAccepted);
    // The board compares this maximum with a count of code points, so 0 is valid and means that
    // only an empty text fits.
    r.ExpectAtLeast("maxNumberOfCharactersAccepted", v.maxNumberOfCharactersAccepted, 0, "a length");
    // Each of the board's three lists is read with an operationType of its own, so a list and its
    // type name must stay paired.
    r.Read("onTextReceivedCollection", v.onTextReceivedCollection, {"operationType", "MessageBoardOnTextReceived"});
    r.Read("onClearCollection", v.onClearCollection, {"operationType", "MessageBoardOnClear"});
    r.Read("onSubmitCollection", v.onSubmitCollection, {"operationType", "MessageBoardOnSubmit"});
  });

  registry.Record<TerminalScreen::Input>("TerminalScreenInput", [](TerminalScreen::Input& input, FieldReader& r) {
    r.ReadEnum("input", input.input, InputNames());
    r.Read("callback", input.callback);
  });
  registry.Record<ScreenDefinition>("ScreenDefinition", [](ScreenDefinition& d, FieldReader& r) {
    r.Read("screen", d.screen);
    // A missing screen brings a warning here, whereas the games below treat their snake, ball and
    // paddle as required.
    if (!r.Has("screen")) r.Warn("screen", "a screen definition without its screen is never shown and runs nothing");
    r.Read("onSuccess", d.onSuccess, {"operationType", "TerminalOnSuccess"});
    r.Read("onFailure", d.onFailure, {"operationType", "TerminalOnFailure"});
  });
  registry.Component<TerminalView>("TerminalView", [](TerminalView& v, FieldReader& r) {
    r.Read("startScreen", v.startScreen);
    r.Read("screens", v.screens);
  });
  registry.Component<TerminalScreen>("TerminalScreen", ReadScreen);
  registry.Component<TerminalKeys>("TerminalKeys", [](TerminalKeys& k, FieldReader& r) { r.Read("terminal", k.terminal); });
  // No reader is given, as this component takes no fields from content.
  registry.Component<Notifier>("Notifier");

  registry.Component<SnakeGameTerminalScreen>(
      "SnakeGameTerminalScreen",
      [](SnakeGameTerminalScreen& s, FieldReader& r) {
        ReadScreen(s, r);
        r.Required("snake", s.snake);
        r.Read("flowerTemplate", s.flowerTemplate);
        r.Read("tailTemplate", s.tailTemplate);
        r.Read("flowerFromTemplate", s.flowerFromTemplate);
        r.Read("borderLeft", s.borderLeft);
        r.Read("borderRight", s.borderRight);
        r.Read("borderTop", s.borderTop);
        r.Read("borderBottom", s.borderBottom);
        r.Read("interval", s.interval);
        // The lower limit is above zero because steps need some time between them; 0 and negative
        // intervals are reported.
        r.ExpectAtLeast("interval", s.interval, 0.01f, "a step's interval");
        r.Read("maxFlowersWonTheGame", s.maxFlowersWonTheGame);
        // Checked once all four borders are read, since each is judged against its opposite. Equal
        // borders fail too: left 3 and right 3 give 3 >= 3, a board without width. Left -4, right
        // 4, bottom -3 and top 3 pass. A fault on either axis is reported under borderRight.
        if (s.borderLeft >= s.borderRight || s.borderBottom >= s.borderTop)
          r.Fail("borderRight", "the board's right and top borders lie beyond its left and bottom ones");
      },
      R"({"snake": {"object": "Head"}})");
  // The sample above refers to an object called Head, so the neighbour listed here must carry
  // exactly that name.
  registry.MinimalNeighbours("SnakeGameTerminalScreen", R"([{"name": "Head"}])");
  registry.Component<PongGameTerminalScreen>("PongGameTerminalScreen", [](PongGameTerminalScreen& p, FieldReader& r) {
    ReadScreen(p, r);
    r.Read("topElementsTemplate", p.topElementsTemplate);
    r.Read("paddleMoveStrength", p.paddleMoveStrength);
    r.Read("paddleBallForce", p.paddleBallForce);
    r.Read("constantBallSpeed", p.constantBallSpeed);
    r.Read("smoothingBallFactor", p.smoothingBallFactor);
    // Zero passes this check; only a negative factor is reported.
    r.ExpectAtLeast("smoothingBallFactor", p.smoothingBallFactor, 0.0f, "a smoothing factor");
    r.Required("ball", p.ball);
    r.Required("paddle", p.paddle);
    r.Required("bottomBorder", p.bottomBorder);
  }, R"({"ball": {"object": "Ball"}, "paddle": {"object": "Paddle"}, "bottomBorder": {"object": "Bottom"}})");
  // These three names must match the objects that the sample's ball, paddle and bottomBorder point
  // to.
  registry.MinimalNeighbours("PongGameTerminalScreen", R"([{"name": "Ball"}, {"name": "Paddle"}, {"name": "Bottom"}])");

  // Success and failure are declared for the base screen; the games below declare only their
  // moves.
  registry.methods()
      .Declare<TerminalScreen>("TerminalScreen")
      .Method("OnSuccessEvent", [](TerminalScreen& s) { s.OnSuccessEvent(); })
      .Method("OnFailureEvent", [](TerminalScreen& s) { s.OnFailureEvent(); });
  registry.methods()
      .Declare<SnakeGameTerminalScreen>("SnakeGameTerminalScreen")
      .Method("MoveLeft", [](SnakeGameTerminalScreen& s) { s.MoveLeft(); })
      .Method("MoveRight", [](SnakeGameTerminalScreen& s) { s.MoveRight(); });
  registry.methods()
      .Declare<PongGameTerminalScreen>("PongGameTerminalScreen")
      .Method("MoveLeft", [](PongGameTerminalScreen& s) { s.MoveLeft(); })
      .Method("MoveRight", [](PongGameTerminalScreen& s) { s.MoveRight(); });
  // Append is the one method here that takes an argument, the text to add; the others are called
  // with nothing.
  registry.methods()
      .Declare<MessageBoardView>("MessageBoardView")
      .Method<std::string>("Append", [](MessageBoardView& b, const std::string& text) { b.Append(text); })
      .Method("Clear", [](MessageBoardView& b) { b.Clear(); })
      .Method("Submit", [](MessageBoardView& b) { b.Submit(); });
}

}  // namespace orvo
