// The dialog service's speech bubble: what a look at an object says, word-wrapped, over the
// scene's origin point, the only bubble until the player moves on.
#include "dialogue/main_scene_dialog_service.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogue_game.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/speech/speech_bubble_display.h"
#include "services/word_wrap.h"

namespace orvo {
namespace {

using test::DialogueGame;

speech::SpeechBubbleDisplay& Display(DialogueGame& game) {
  return *game.Object("Persistent", "Speech Bubbles").GetComponent<speech::SpeechBubbleDisplay>();
}

TEST(MainSceneDialogService, ALookAtSomethingIsTheOnlyBubbleOverTheOriginPointUntilThePlayerMoves) {
  DialogueGame game;
  game.Open("Room", SceneType::Regular);
  speech::SpeechBubbleDisplay& display = Display(game);
  display.Add(nullptr, "An older bubble");
  const log::CaptureSink sink;
  game.ClickObject("Room", "Porch/Sign");
  // The reaction does not wait for the bubble.
  EXPECT_TRUE(sink.Contains("The sign is read."));
  ASSERT_EQ(display.count(), 1u);
  const std::string text =
      "Please knock loudly, the keeper does not hear well any more and often sleeps in the afternoon";
  EXPECT_EQ(display.bubbles()[0]->text,
            WordWrap::Wrap(text, MainSceneDialogService::BREAK_LINE_THRESHOLD,
                           MainSceneDialogService::MAX_WORD_LENGHT_SUPPORTED));
  EXPECT_NE(display.bubbles()[0]->text.find('\n'), std::string::npos);
  // Placed every frame where the scene's camera shows the origin point (at z 0).
  game.Object("Room", "DialogOriginPoint").transform().SetPosition({1, 2, 5});
  game.Tick();
  const engine::Vector3 at = display.bubbles()[0]->position;
  EXPECT_NEAR(at.x, 1, 1e-3);
  EXPECT_NEAR(at.y, 2, 1e-3);
  EXPECT_EQ(at.z, 0);

  GameEvents::current().PlayerMovedEvent({0, 0, 0});
  EXPECT_EQ(display.count(), 0u);
}

TEST(MainSceneDialogService, WithoutADisplayNothingIsShownAndAnErrorSaysSo) {
  engine::Engine engine;
  MainSceneDialogService service(engine);
  const log::CaptureSink sink;
  service.Print(TranslatedString("label.sign", "Knock", engine::SystemLanguage::English));
  ASSERT_EQ(sink.Count(log::Level::Error), 1u);
  EXPECT_EQ(sink.Texts(log::Level::Error)[0], "There is no speech-bubble display to print `label.sign` with.");
}

}  // namespace
}  // namespace orvo
