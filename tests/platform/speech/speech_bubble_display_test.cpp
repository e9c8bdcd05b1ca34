// Speech bubbles over the frames: where they stand, how long they stay, what clears them.
#include "platform/speech/speech_bubble_display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace orvo::speech {
namespace {

// A room with one display and a guard to speak. The scene, the display and the guard are
// references into the engine, so the engine has to be declared first.
struct Stage {
  void Ticks(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) engine.Tick(dt);
  }
  // The texts come in the order in which the bubbles were added, and the removal of one keeps the
  // order of the rest.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const SpeechBubble* b : display.bubbles()) out.push_back(b->text);
    return out;
  }

  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Room");
  SpeechBubbleDisplay& display = scene.CreateObject("Bubbles").AddComponent<SpeechBubbleDisplay>();
  engine::GameObject& guard = scene.CreateObject("Guard");
};

TEST(SpeechBubbleDisplay, ShowsATextOverItsTargetWhereverTheTargetGoes) {
  Stage stage;
  stage.guard.transform().SetPosition({1, 2, 0});
  SpeechBubble& bubble = stage.display.Add(&stage.guard.transform(), "Halt!", SpeechBubbleType::Shouting, 0,
                                           {1, 0, 0, 1}, {0, 1.5f, 0});
  // The bubble is placed as it is added, before any frame: the target at (1, 2, 0) plus the offset
  // (0, 1.5, 0) gives (1, 3.5, 0).
  EXPECT_EQ(bubble.position, (engine::Vector3{1, 3.5f, 0}));
  // The id is copied so that the bubble can be looked up again after a frame, when it might have
  // been removed.
  const SpeechBubbleId id = bubble.id;
  stage.guard.transform().SetPosition({4, 2, 0});
  // The bubble follows its target in the frame's update, so a tick has to pass before the new
  // place shows.
  stage.Ticks(1);
  const SpeechBubble* shown = stage.display.Find(id);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, "Halt!");
  EXPECT_EQ(shown->target.Get(), &stage.guard.transform());
  EXPECT_EQ(shown->type, SpeechBubbleType::Shouting);
  EXPECT_EQ(shown->position, (engine::Vector3{4, 3.5f, 0}));
  EXPECT_EQ(shown->color, (engine::Color{1, 0, 0, 1}));
}

TEST(SpeechBubbleDisplay, ABubbleGoesWhenItsTimeRunsOutOrWhenCleared) {
  Stage stage;
  // The three bubbles last 0.5 s, without limit and 0.25 s. A bubble goes in the very tick that
  // uses up its time: the third after one tick, the first after two.
  stage.display.Add(&stage.guard.transform(), "Short", SpeechBubbleType::Normal, 0.5f);
  stage.display.Add(nullptr, "Until cleared");
  stage.display.Add(&stage.guard.transform(), "Shorter", SpeechBubbleType::Thinking, 0.25f);
  EXPECT_EQ(stage.Texts(), (std::vector<std::string>{"Short", "Until cleared", "Shorter"}));
  stage.Ticks(1);
  EXPECT_EQ(stage.Texts(), (std::vector<std::string>{"Short", "Until cleared"}));
  stage.Ticks(1);
  EXPECT_EQ(stage.Texts(), (std::vector<std::string>{"Until cleared"}));
  // Five more seconds show that a bubble given no duration never runs out by itself.
  stage.Ticks(20);
  EXPECT_EQ(stage.display.count(), 1u);
  stage.display.Clear();
  EXPECT_EQ(stage.display.count(), 0u);
}

TEST(SpeechBubbleDisplay, ABubbleOverNothingIsPlacedByItsOwnUpdate) {
  Stage stage;
  SpeechBubble& bubble = stage.display.Add(nullptr, "Hmm.", SpeechBubbleType::Normal, 0, {0, 0, 0, 0}, {});
  EXPECT_EQ(bubble.color, stage.display.defaultColor) << "a colour of alpha 0 takes the display's";
  int updates = 0;
  // Without a target the display has nothing to follow, so the position set here stands. The
  // function is called once in each tick.
  bubble.onUpdate = [&](SpeechBubble& b) {
    ++updates;
    b.position = stage.guard.transform().position() + engine::Vector3{0, 1, 0};
    b.scale = {1, 1, 1};
  };
  stage.guard.transform().SetPosition({-3, 0, 5});
  stage.Ticks(2);
  EXPECT_EQ(updates, 2);
  // The guard at (-3, 0, 5) plus the (0, 1, 0) added by the update gives (-3, 1, 5).
  EXPECT_EQ(stage.display.bubbles().front()->position, (engine::Vector3{-3, 1, 5}));
}

TEST(SpeechBubbleDisplay, AnUpdateMayClearTheBubbles) {
  Stage stage;
  // The bubbles are cleared while the display is going through them, and the bubble whose function
  // is running is among those removed. The display has to get through the frame regardless.
  stage.display.Add(nullptr, "One").onUpdate = [&](SpeechBubble&) { stage.display.Clear(); };
  stage.display.Add(nullptr, "Two");
  stage.Ticks(1);
  EXPECT_EQ(stage.display.count(), 0u);
}

TEST(SpeechBubbleDisplay, ABubbleOverAnObjectThatIsGoneGoesToo) {
  Stage stage;
  engine::GameObject& parrot = stage.scene.CreateObject("Parrot");
  const SpeechBubbleId id = stage.display.Add(&parrot.transform(), "Pieces of eight!").id;
  stage.display.Add(&stage.guard.transform(), "Shoo.");
  // A target that is destroyed differs from one that was never given: a bubble added over nullptr
  // stays, while this one has to go with its parrot.
  parrot.Destroy();
  stage.Ticks(2);
  EXPECT_EQ(stage.display.Find(id), nullptr);
  EXPECT_EQ(stage.Texts(), (std::vector<std::string>{"Shoo."}));
  stage.display.Remove(stage.display.bubbles().front()->id);
  EXPECT_EQ(stage.display.count(), 0u);
}

TEST(SpeechBubbleDisplay, TheGamePrintsThroughTheFirstActiveDisplay) {
  engine::Engine engine;
  EXPECT_EQ(SpeechBubbleDisplay::Find(engine), nullptr);
  engine::GameObject& roomObject = engine.scenes().CreateScene("Room").CreateObject("Bubbles");
  SpeechBubbleDisplay& room = roomObject.AddComponent<SpeechBubbleDisplay>();
  EXPECT_EQ(SpeechBubbleDisplay::Find(engine), &room);
  engine::GameObject& kept = engine.scenes().CreateScene("Persistent").CreateObject("Bubbles");
  SpeechBubbleDisplay& persistent = kept.AddComponent<SpeechBubbleDisplay>();
  // Being kept across loads counts for more than age: the room's display was added first, yet this
  // one is found from here on.
  engine.scenes().DontDestroyOnLoad(kept);
  EXPECT_EQ(SpeechBubbleDisplay::Find(engine), &persistent) << "the one kept across loads first";
  persistent.Add(nullptr, "Hello");
  // Switching a display off drops its bubbles at once, without waiting for a frame, and Find
  // passes on to the next active display.
  persistent.SetEnabled(false);
  EXPECT_EQ(persistent.count(), 0u) << "a display switched off shows nothing";
  EXPECT_EQ(SpeechBubbleDisplay::Find(engine), &room);
}

}  // namespace
}  // namespace orvo::speech
