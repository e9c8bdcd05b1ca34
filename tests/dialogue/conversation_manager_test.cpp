// Conversations in a whole game: the pages a line becomes in the large window, the windows made
// for them and the clicks that go through them, the camera, the delays and the voice-overs of
// the lines, the game waiting on the conversation, and the ways a conversation ends.
#include "dialogue/conversation_manager_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dialogue/respect_layout_rect.h"
#include "dialogue_game.h"
#include "framework/exceptions.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/skeletal/skeleton_components.h"

namespace orvo {
namespace {

using engine::SystemLanguage;
using log::CaptureSink;
using log::Level;
using test::DialogueGame;
using Pages = std::vector<std::string>;

// The key is the same for every text here; the language matters, since it picks the pattern that
// sentences are cut by.
TranslatedString Text(const std::string& text, SystemLanguage language = SystemLanguage::English) {
  return TranslatedString("label.test", text, language);
}

// Lets a test assert what fits before it relies on it, so a change of font or layout fails at that
// assertion and not in a puzzling comparison of pages.
bool Fits(DialogueGame& game, const std::string& text) { return game.FitsLargeWindow(text); }

// The pointers are borrowed and keep the order of the lines; they are good only as long as the
// vector passed in keeps its windows.
std::vector<const ConversationWindow*> Lines(const std::vector<std::unique_ptr<ConversationWindow>>& lines) {
  std::vector<const ConversationWindow*> out;
  for (const auto& line : lines) out.push_back(line.get());
  return out;
}

// The result is dereferenced unchecked, so use it only for a scene whose main camera has a rig;
// the Cellar's has none.
camera2d::CameraRig2D& Rig(DialogueGame& game, const std::string& scene = "Room") {
  return *game.Object(scene, "Main Camera").GetComponent<camera2d::CameraRig2D>();
}

std::vector<std::string> Targets(const camera2d::CameraRig2D& rig) {
  std::vector<std::string> names;
  for (const camera2d::FollowTarget& target : rig.targets)
    names.push_back(target.transform ? target.transform->gameObject().name() : "(gone)");
  return names;
}

TEST(ConversationPages, ALineThatFitsTheLargeWindowIsOnePageUntrimmed) {
  DialogueGame game;
  // The two blanks at each end stay, because a text that needs no cutting is returned as it is;
  // the cut pages in the next test lose the blank at their end.
  EXPECT_EQ(game.manager().SplitTextIntoPages(Text("  Good evening.  ")), (Pages{"  Good evening.  "}));
  // Nothing of the measuring stays behind.
  EXPECT_EQ(game.WindowCount(), 0u);
}

TEST(ConversationPages, SentencesThatDoNotFitTogetherGoOnPagesOfTheirOwn) {
  DialogueGame game;
  const std::string first = "The lamp turned all night long over the rocks. ";
  const std::string second = "Nobody came up the path from the village. ";
  const std::string third = "Then you did.";
  // These pin the sizes the expected pages rest on: the first sentence leaves room for a short
  // word, the second and third share a page, the first and second do not.
  ASSERT_TRUE(Fits(game, first + "Yes."));
  ASSERT_TRUE(Fits(game, second + third));
  ASSERT_FALSE(Fits(game, first + second));

  // Pages are filled as far as they go. The second sentence would overflow the first page, so it
  // opens a new one, and the third still fits after it. The blank between sentences survives
  // inside a page and is dropped where a page ends.
  EXPECT_EQ(game.manager().SplitTextIntoPages(Text(first + second + third)),
            (Pages{"The lamp turned all night long over the rocks.", "Nobody came up the path from the village. Then you did."}));
}

TEST(ConversationPages, ASentenceTooLongForAPageGoesOnByWordsAndEveryPageFits) {
  DialogueGame game;
  // There is no full stop anywhere, so no sentence break can help and the cut has to fall between
  // words.
  const std::string text =
      "Every night the lamp turns and every night the ships pass by the rocks below the tower without a single one "
      "of them ever coming close";
  const Pages pages = game.manager().SplitTextIntoPages(Text(text));
  // With three pages or more there is at least one middle page, which carries dots at both ends.
  ASSERT_GE(pages.size(), 3u) << ::testing::PrintToString(pages);
  std::string words;
  // Takes the dots off each page and joins the rest, which must give back the text with no word
  // lost, doubled or cut. The first page has dots only at its end, the last only at its start.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(pages[i]);
    std::string page = pages[i];
    if (i + 1 < pages.size()) {
      // The closing mark is four characters, a blank and three dots; the opening one is three dots
      // with no blank after them.
      ASSERT_EQ(page.substr(page.size() - 4), " ...");
      page.erase(page.size() - 4);
    }
    if (i > 0) {
      ASSERT_EQ(page.substr(0, 3), "...");
      page.erase(0, 3);
    }
    // The blank lost at each cut is put back here, except before the first page.
    words += (i ? " " : "") + page;
    // Full: the next word would not have fitted.
    if (i + 1 < pages.size()) {
      // The next page's first word lies between its dots and its first blank: in "...ships pass"
      // the blank is at 8, so 5 characters are taken from position 3. If the page has no blank,
      // the count runs past the end and the whole rest is taken.
      const std::string next = pages[i + 1].substr(3, pages[i + 1].find(' ') - 3);
      // Only the three dots come off, so the blank before them stays and the next word can be
      // added directly.
      const std::string fitted = pages[i].substr(0, pages[i].size() - 3);
      EXPECT_TRUE(Fits(game, fitted));
      EXPECT_FALSE(Fits(game, fitted + next)) << next;
    }
  }
  EXPECT_EQ(words, text);
}

TEST(ConversationPages, AWordLargerThanTheWindowIsKeptWholeWithAnException) {
  DialogueGame game;
  // One unbroken run of letters, so neither the sentence rule nor the word rule finds a place to
  // cut.
  const std::string word(200, 'w');
  const CaptureSink sink;
  // The text comes back whole and without dots, since nothing is cut from it; the problem is
  // reported through the log and not thrown.
  EXPECT_EQ(game.manager().SplitTextIntoPages(Text(word)), (Pages{word}));
  const std::vector<std::string> exceptions = sink.Texts(Level::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0],
            "Conversation window text has been truncated, it was not possible to split it further - consider adding "
            "additional break rules. Text `" + word + "`.");
}

TEST(ConversationPages, JapaneseSentencesEndAtItsOwnMarks) {
  DialogueGame game;
  const std::string a(40, 'a'), b(40, 'b');
  const std::string text = a + "\u3002" + b;
  // With its mark the first half fits, but all 81 characters do not, so a cut is needed and the
  // mark is the only place for it.
  ASSERT_TRUE(Fits(game, a + "\u3002"));
  ASSERT_FALSE(Fits(game, text));
  // The mark stays with the sentence it ends, and no dots are added because the cut falls between
  // sentences.
  EXPECT_EQ(game.manager().SplitTextIntoPages(Text(text, SystemLanguage::Japanese)), (Pages{a + "\u3002", b}));
  // Any other language cuts with the default pattern, which does not know the mark: no sentence
  // ends there, and the one long word cannot be split.
  const CaptureSink sink;
  EXPECT_EQ(game.manager().SplitTextIntoPages(Text(text, SystemLanguage::English)), (Pages{text}));
  EXPECT_EQ(sink.Count(Level::Exception), 1u);
}

TEST(Conversation, EveryWindowIsMadeHiddenAndClicksGoThroughThemInOrder) {
  DialogueGame game;
  game.Open("Room", SceneType::Regular);
  const CaptureSink sink;
  std::vector<std::unique_ptr<ConversationWindow>> lines;
  lines.push_back(game.Line("label.keeper.hello", "Keeper"));
  lines.push_back(game.Line("label.mira.long", "Mira"));
  lines.push_back(game.Line("label.keeper.bye", "Keeper"));
  // Has to match the text of label.mira.long word for word: its pages give the expected number of
  // windows and are later compared with what was shown. The number depends on the layout, so it is
  // computed; with three pages the total is five, one for each short line and three for the long
  // one.
  const Pages long_ = game.manager().SplitTextIntoPages(TranslatedString("", "Every night the lamp turns and every night the ships pass by the rocks below the tower without a single one of them ever coming close enough to wreck on them.", SystemLanguage::English));
  ASSERT_GE(long_.size(), 2u);
  const std::size_t total = 2 + long_.size();

  std::vector<std::string> order;
  const Promise<void> promise = game.manager().PlayConversation(Lines(lines), false, "Talk");
  // Attached after the call, which is early enough because the promise stays pending until the
  // last page closes.
  promise.Then([&] { order.push_back("resolved"); });
  EXPECT_TRUE(game.manager().IsConversationCurrentlyShowing());
  EXPECT_EQ(game.happened, (std::vector<std::string>{"started Talk"}));
  EXPECT_EQ(game.manager().currentWindowCount, static_cast<int>(total));
  EXPECT_EQ(game.WindowCount(), total);
  // All hidden until the next frame shows the first.
  EXPECT_EQ(game.ShownPage(), "");
  game.Tick();
  EXPECT_EQ(game.ShownPage(), "Good evening.");

  std::vector<std::string> shown{"Good evening."};
  GameEvents& events = GameEvents::current();
  // Writes to the same list as the promise's reaction, so that the order of the two can be
  // compared at the end.
  const HandlerId finished = events.ConversationFinished.Add([&](const std::string&) { order.push_back("finished"); });
  // Makes all clicks but the last, which ends the conversation and is checked apart. With five
  // pages, four windows are left after the first click and one after the fourth.
  for (std::size_t click = 1; click < total; ++click) {
    game.ClickWindow();
    // Gone at once, the next one shown on the next frame; the click sound plays on every click.
    EXPECT_EQ(game.ShownPage(), "");
    EXPECT_TRUE(game.Playing(game.Click()));
    game.Tick();
    shown.push_back(game.ShownPage());
    EXPECT_EQ(game.manager().currentWindowCount, static_cast<int>(total - click));
  }
  Pages expected{"Good evening."};
  expected.insert(expected.end(), long_.begin(), long_.end());
  expected.push_back("Rest a while.");
  EXPECT_EQ(shown, expected);
  // Up to the last click neither the event nor the promise may have fired.
  EXPECT_TRUE(order.empty());
  game.ClickWindow();
  EXPECT_TRUE(game.Playing(game.Click()));
  // The handler refers to a local vector, so it is taken off before that goes out of scope.
  events.ConversationFinished.Remove(finished);
  // Finished once, before the promise the reaction waits on.
  EXPECT_EQ(order, (std::vector<std::string>{"finished", "resolved"}));
  EXPECT_EQ(game.happened, (std::vector<std::string>{"started Talk", "finished Talk"}));
  EXPECT_FALSE(game.manager().IsConversationCurrentlyShowing());
  // The windows are counted after a frame, by which time the last one closed must be gone.
  game.Tick();
  EXPECT_EQ(game.WindowCount(), 0u);
  EXPECT_TRUE(sink.Contains(Level::Information, "Conversation `Talk`, page 1 of " + std::to_string(total) +
                                                    ", `The keeper`: Good evening."));
  EXPECT_EQ(sink.Count(Level::Warning) + sink.Count(Level::Error), 0u);

  // A click when no page is left (two clicks in one frame): the finish runs again and says so.
  const CaptureSink late;
  events.ConversationWindowClickedEvent();
  EXPECT_EQ(game.happened.back(), "finished Talk");
  // One start and two finishes: the late click raises the finished event again.
  EXPECT_EQ(game.happened.size(), 3u);
  EXPECT_TRUE(late.Contains(Level::Warning,
                            "When finishing conversation, the promise should be not null and at state pending, but was"));
}

TEST(Conversation, TheGameWaitsOnItsReactionUntilTheLastPageCloses) {
  DialogueGame game;
  game.Open("Room", SceneType::Regular);
  const CaptureSink sink;
  game.ClickObject("Room", "Porch/Keeper");
  EXPECT_TRUE(sink.Contains("Talk to the keeper: begins."));
  game.Wait(1);
  // The talk has three lines of one page each. The second of game time after each click is longer
  // than the half second the second line waits, so a page shows at every pass.
  for (int click = 0; click < 3; ++click) {
    EXPECT_FALSE(sink.Contains("The talk is over.")) << "after " << click << " clicks";
    EXPECT_NE(game.ShownPage(), "") << "after " << click << " clicks";
    game.ClickWindow();
    game.Wait(1);
  }
  EXPECT_TRUE(sink.Contains("The talk is over."));
  EXPECT_TRUE(sink.Contains("END REACTION `Room`-`Keeper`-`Talk to the keeper`."));
  EXPECT_EQ(game.happened, (std::vector<std::string>{"started Talk to the keeper", "finished Talk to the keeper"}));
}

TEST(Conversation, EachLineMovesTheCameraWaitsItsDelayAndTheEndReturnsToThePlayer) {
  DialogueGame game;
  game.Open("Room", SceneType::Regular);
  camera2d::CameraRig2D& rig = Rig(game);
  // The starting state, against which the return at the end is measured.
  ASSERT_EQ(Targets(rig), (std::vector<std::string>{"Player"}));
  // No frame passes before the next check, so the camera has to be sent off within the click
  // itself.
  game.ClickObject("Room", "Porch/Keeper");
  // The first line's point at once, followed softly.
  EXPECT_EQ(Targets(rig), (std::vector<std::string>{"Well"}));
  EXPECT_FLOAT_EQ(rig.horizontalFollowSmoothness, 0.5f);
  EXPECT_FLOAT_EQ(rig.verticalFollowSmoothness, 0.5f);
  game.Tick();
  ASSERT_EQ(game.ShownPage(), "Good evening.");

  // The second line: its point now, its window after its half-second delay.
  game.ClickWindow();
  EXPECT_EQ(Targets(rig), (std::vector<std::string>{"Tree"}));
  // 0.45 seconds is just short of the delay and 0.55 just past it, so the check does not hang on
  // the exact frame.
  game.Wait(0.45f);
  EXPECT_EQ(game.ShownPage(), "");
  game.Wait(0.1f);
  EXPECT_EQ(game.ShownPage(), "I came up the cliff path.");

  // The third has no point: the camera stays where the second sent it.
  rig.horizontalFollowSmoothness = 0.3f;
  game.ClickWindow();
  game.Tick();
  EXPECT_EQ(game.ShownPage(), "Rest a while.");
  EXPECT_EQ(Targets(rig), (std::vector<std::string>{"Tree"}));
  // 0.3 was planted before the click as a marker: a line that moved the camera would have set the
  // value back to 0.5.
  EXPECT_FLOAT_EQ(rig.horizontalFollowSmoothness, 0.3f);

  game.ClickWindow();
  // The last click alone brings the camera back, with no frame between, and at a tighter
  // smoothness than the lines use.
  EXPECT_EQ(Targets(rig), (std::vector<std::string>{"Player"}));
  EXPECT_FLOAT_EQ(rig.horizontalFollowSmoothness, 0.15f);
  EXPECT_FLOAT_EQ(rig.verticalFollowSmoothness, 0.15f);
  // Cleared once the camera has gone back, so that the wish does not carry over to a later
  // conversation.
  EXPECT_FALSE(game.manager().revertCameraToPlayerOnFinish);
}

TEST(Conversation, WithoutAPlayerPivotTheCameraStaysAndWithoutARigTheLinesGoOnWithAnError) {
  DialogueGame game;
  game.Open("Yard", SceneType::Regular);
  std::vector<std::unique_ptr<ConversationWindow>> lines;
  lines.push_back(game.Line("label.keeper.hello", "Keeper"));
  // A point of the yard for the camera to go to: its own rig.
  lines[0]->cameraPos = engine::Handle<engine::Transform>(&game.Object("Yard", "Main Camera").transform());
  // The second argument asks for the camera to return to the player at the end.
  game.manager().PlayConversation(Lines(lines), true, "Yard talk");
  game.Tick();
  game.ClickWindow();
  // With no pivot to return to, the rig keeps the target that the line gave it.
  EXPECT_EQ(Targets(Rig(game, "Yard")), (std::vector<std::string>{"Main Camera"}));
  // Still set, unlike after a return that worked.
  EXPECT_TRUE(game.manager().revertCameraToPlayerOnFinish);

  game.Open("Cellar", SceneType::Regular);
  // The same line is played again, now pointed at an object of the scene that has just been
  // opened.
  lines[0]->cameraPos = engine::Handle<engine::Transform>(&game.Object("Cellar", "Spot").transform());
  const CaptureSink sink;
  game.manager().PlayConversation(Lines(lines), true, "Cellar talk");
  game.Tick();
  // The camera error does not hold the line back: its window shows as usual.
  EXPECT_EQ(game.ShownPage(), "Good evening.");
  game.ClickWindow();
  const std::vector<std::string> errors = sink.Texts(Level::Error);
  // One error for each move that was wanted: to the line's point and back to the player.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "The camera cannot be moved to the position of the conversation line `Spot`: the main camera has no CameraRig2D.");
  EXPECT_EQ(errors[1], "The camera cannot be moved back to the player after the conversation `Cellar talk`: the main camera has no CameraRig2D.");
  EXPECT_EQ(game.happened.back(), "finished Cellar talk");
}

TEST(Conversation, AVoiceOverStartsWithItsLinesFirstPageAndStopsWhenAPageOfItCloses) {
  struct Case {
    // Copied to the line; the second member is what must then hold after its first page closes.
    bool stopVoiceOnClose;
    bool playingAfterFirstPage;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.stopVoiceOnClose);
    // A new game for each case, so a voice left playing by one is not heard in the next.
    DialogueGame game;
    game.Open("Room", SceneType::Regular);
    std::vector<std::unique_ptr<ConversationWindow>> lines;
    lines.push_back(game.Line("label.mira.long", "Mira"));
    lines[0]->voiceOver = &game.Voice();
    lines[0]->stopVoiceOnClose = c.stopVoiceOnClose;
    // The delay holds back the voice as well as the window; the checks at 0.15 and 0.25 seconds
    // stand on either side of it.
    lines[0]->delay = 0.2f;
    game.manager().PlayConversation(Lines(lines), false, "Voice");
    // Three pages at least, so the page that follows the first is not yet the line's last.
    ASSERT_GE(game.manager().currentWindowCount, 3);
    game.Wait(0.15f);
    EXPECT_FALSE(game.Playing(game.Voice()));
    game.Wait(0.1f);
    ASSERT_NE(game.ShownPage(), "");
    EXPECT_TRUE(game.Playing(game.Voice()));
    // The line's next pages bring no voice of their own; closing the first stops it or not.
    game.ClickWindow();
    EXPECT_EQ(game.Playing(game.Voice()), c.playingAfterFirstPage);
    game.Tick();
    // Asked again once the next page is up, which would catch a page that starts the voice anew.
    EXPECT_EQ(game.Playing(game.Voice()), c.playingAfterFirstPage);
    ASSERT_NE(game.ShownPage(), "");
  }
}

TEST(Conversation, TheAvatarAndTheLayoutComeFromTheLineAndItsCharacter) {
  DialogueGame game;
  game.Open("Room", SceneType::Regular);
  std::vector<std::unique_ptr<ConversationWindow>> lines;
  lines.push_back(game.Line("label.keeper.hello", "Keeper"));
  lines.push_back(game.Line("label.mira.answer", "Mira"));
  lines[1]->position = ConversationWindow::Position::SmallBottom;
  lines[1]->avatarPosition = ConversationWindow::AvatarPosition::Right;
  lines.push_back(game.Line("label.keeper.bye", "Keeper"));
  lines[2]->position = ConversationWindow::Position::LargeBottom;
  game.manager().PlayConversation(Lines(lines), false, "Avatars");
  // The windows are stacked with the next one to show at the back, so the first line is at index 2
  // and the last at index 0.
  const auto& stack = game.manager().WindowToDisplayObjects;
  ASSERT_EQ(stack.size(), 3u);
  const ConversationWindowView& keeper = *stack[2]->View();
  const ConversationWindowView& mira = *stack[1]->View();
  const ConversationWindowView& large = *stack[0]->View();

  // A picture: in the avatar's image; the skeletal graphic off.
  EXPECT_EQ(keeper.avatarType, CharacterAvatarType::Image);
  EXPECT_EQ(keeper.characterSprite->sprite, "Assets/Game/Pictures/keeper.png");
  EXPECT_FALSE(keeper.skeletonGraphic->enabled());
  // A skeletal animation: started with the character's animation, fitted to the graphic's height
  // (200 pixels for 400 of skeleton), turned (the template's half turn undone), the picture off.
  EXPECT_EQ(mira.avatarType, CharacterAvatarType::SkeletalAnimation);
  const skeletal::SkeletonGraphic& graphic = *mira.skeletonGraphic;
  ASSERT_TRUE(graphic.valid());
  EXPECT_EQ(graphic.AnimationName(0), "talk");
  EXPECT_FLOAT_EQ(graphic.skeleton().scaleX, 0.5f);
  EXPECT_FLOAT_EQ(graphic.skeleton().scaleY, 0.5f);
  EXPECT_NEAR(graphic.transform().localEulerAngles().y, 0, 1e-3);
  EXPECT_FALSE(mira.characterSprite->enabled());
  EXPECT_FLOAT_EQ(graphic.color.a, 0);  // hidden

  // SmallBottom: the container where the template's bottom place is; Right: turned about y.
  EXPECT_EQ(keeper.conversationContainer->transform().localPosition().y, 330);
  EXPECT_EQ(mira.conversationContainer->transform().localPosition().y, -330);
  // (0, 1, 0, 0) is a half turn about y: the sine of 90 degrees is the y part and the cosine the w
  // part. The container, the box and the text each carry one of their own.
  EXPECT_TRUE(engine::Quaternion::Approximately(mira.conversationContainer->transform().localRotation(), {0, 1, 0, 0}));
  EXPECT_TRUE(engine::Quaternion::Approximately(mira.conversationBox->transform().localRotation(), {0, 1, 0, 0}));
  EXPECT_TRUE(engine::Quaternion::Approximately(mira.text->transform().localRotation(), {0, 1, 0, 0}));
  // Turned twice over, the text reads as before, on the other side.
  EXPECT_NEAR(mira.text->transform().position().x, -keeper.text->transform().position().x, 1e-3);
  EXPECT_TRUE(engine::Quaternion::Approximately(keeper.conversationContainer->transform().localRotation(), {}));
  // LargeBottom: the large template.
  EXPECT_EQ(large.gameObject().name(), "Large Conversation Window");
  EXPECT_EQ(keeper.gameObject().name(), "Conversation Window");
  // The page's label shows all of its page: it cuts nothing.
  EXPECT_EQ(large.text->overflowMode, engine::TextOverflowMode::Overflow);

  // Shown: the skeleton made opaque, its colour kept.
  game.Tick();
  // The skeleton belongs to the second line, so the first has to be clicked away before its colour
  // can change.
  game.ClickWindow();
  game.Tick();
  EXPECT_FLOAT_EQ(graphic.color.a, 1);
}

TEST(Conversation, AMainSceneOpeningEndsItAndACloseUpDoesNot) {
  DialogueGame game;
  game.Open("Room", SceneType::Regular);
  game.ClickObject("Room", "Porch/Keeper");
  game.Tick();
  game.Open("Zoom", SceneType::Zoom);
  EXPECT_TRUE(game.manager().IsConversationCurrentlyShowing());
  // The close-up leaves all three windows in place, one for each line.
  EXPECT_EQ(game.WindowCount(), 3u);

  const CaptureSink sink;
  game.Open("Yard", SceneType::Regular);
  EXPECT_FALSE(game.manager().IsConversationCurrentlyShowing());
  EXPECT_EQ(game.WindowCount(), 0u);
  EXPECT_EQ(game.manager().currentWindowCount, 0);
  EXPECT_TRUE(sink.Contains(Level::Warning,
                            "Closing conversation `Talk to the keeper`, because conversation manager is reinitializing. "));
  // The reaction that waits on the talk does not go on, although the finished event below is still
  // raised.
  EXPECT_FALSE(sink.Contains("The talk is over."));
  EXPECT_EQ(sink.Count(Level::Error) + sink.Count(Level::Exception), 0u);
  // What hid or blocked itself for it comes back.
  EXPECT_EQ(game.happened.back(), "finished Talk to the keeper");
  // A new one plays as before.
  std::vector<std::unique_ptr<ConversationWindow>> lines;
  lines.push_back(game.Line("label.keeper.hello", "Keeper"));
  game.manager().PlayConversation(Lines(lines), false, "Again");
  game.Tick();
  EXPECT_EQ(game.ShownPage(), "Good evening.");
}

TEST(Conversation, OneAtATime) {
  DialogueGame game;
  game.Open("Room", SceneType::Regular);
  game.ClickObject("Room", "Porch/Keeper");
  game.Tick();
  game.ClickWindow();  // the second line waits half a second, showing nothing: the room takes clicks
  // The refusal is checked on two paths: a reaction in the scene logs a warning and goes on with
  // its other steps, while a direct call throws.
  const CaptureSink sink;
  game.ClickObject("Room", "Porch/Mira");
  EXPECT_TRUE(sink.Contains(Level::Warning, "Previous conversation wasn't ended, we will not create a new one for "
                                            "`Talk to Mira`. Continuing other reactions."));
  EXPECT_TRUE(sink.Contains("Mira has spoken."));
  std::vector<std::unique_ptr<ConversationWindow>> lines;
  lines.push_back(game.Line("label.keeper.hello", "Keeper"));
  // Remembered because a refused call must leave the running conversation as it was, both its
  // count of windows and its name.
  const int count = game.manager().currentWindowCount;
  try {
    game.manager().PlayConversation(Lines(lines), false, "Another");
    FAIL() << "a second conversation started";
  } catch (const GameLogicException& error) {
    EXPECT_STREQ(error.what(), "Previous conversation wasn't ended, we will not create a new one with `Another`.");
  }
  EXPECT_EQ(game.manager().currentWindowCount, count);
  EXPECT_EQ(game.manager().operationDescription, "Talk to the keeper");
}

TEST(Conversation, NoLinesFinishAtOnceAndABrokenLineTakesTheWholeConversationBack) {
  DialogueGame game;
  game.Open("Room", SceneType::Regular);
  // With nothing to click, the finish runs inside the call, so the promise comes back already
  // resolved and both events have been raised.
  const Promise<void> none = game.manager().PlayConversation({}, false, "Silence");
  EXPECT_EQ(none.State(), PromiseState::Resolved);
  EXPECT_EQ(game.happened, (std::vector<std::string>{"started Silence", "finished Silence"}));

  std::vector<std::unique_ptr<ConversationWindow>> lines;
  lines.push_back(game.Line("label.keeper.hello", "Keeper"));
  lines.push_back(game.Line("label.keeper.bye", "Keeper"));
  // A sound line stands beside the broken one, so the checks below also cover any window made for
  // the sound one.
  lines[0]->character = nullptr;
  EXPECT_THROW(game.manager().PlayConversation(Lines(lines), false, "Broken"), GameLogicException);
  EXPECT_FALSE(game.manager().IsConversationCurrentlyShowing());
  EXPECT_EQ(game.manager().currentWindowCount, 0);
  // The finish is announced although the call threw, so whatever reacted to the start also hears
  // of the end.
  EXPECT_EQ(game.happened.back(), "finished Broken");
  game.Tick();
  EXPECT_EQ(game.WindowCount(), 0u);
}

TEST(Conversation, WindowsHideWhileTheGameIsPausedAndGoOnTheWayToTheMenu) {
  DialogueGame game;
  game.Open("Room", SceneType::Regular);
  game.ClickObject("Room", "Porch/Keeper");
  game.Tick();
  // The page on show stays at the back of the stack until it is clicked, so back() is the window
  // the player sees.
  engine::GameObject& window = *game.manager().WindowToDisplayObjects.back()->windowToDisplay;
  GameEvents& events = GameEvents::current();
  events.PauseIconClickedEvent();
  // Checked with no frame in between: the pause event hides the window directly.
  EXPECT_FALSE(window.activeSelf());
  // Time passes while paused, and the window must still be there to come back.
  game.Wait(0.5f);
  events.ResumeGameFromPauseEvent();
  EXPECT_TRUE(window.activeSelf());
  game.Wait(0.5f);
  // The pause screen is no main scene: the conversation goes on.
  EXPECT_TRUE(game.manager().IsConversationCurrentlyShowing());
  events.ExitToMenuPressedEvent();
  game.Tick();
  EXPECT_EQ(game.WindowCount(), 0u);
}

TEST(Conversation, TheDarkeningLayerShowsWhileOneRunsWhenTheSettingsAskForIt) {
  for (const bool darkens : {true, false}) {
    SCOPED_TRACE(darkens);
    DialogueGame game;
    game.Open("Room", SceneType::Regular);
    // Instance gives a const pointer, hence the cast. The value is set on both passes, so neither
    // depends on the default or on what the other left.
    const_cast<GameSettings*>(GameSettings::Instance())->conversationDarkensTheScreen = darkens;
    engine::GameObject& layer = game.Object("Persistent", "Darkening");
    EXPECT_FALSE(layer.activeSelf());
    std::vector<std::unique_ptr<ConversationWindow>> lines;
    lines.push_back(game.Line("label.keeper.hello", "Keeper"));
    game.manager().PlayConversation(Lines(lines), false, "Dark");
    // The layer follows the start and the finish directly: it is on as soon as the call returns,
    // before any frame, and off right after the last click.
    EXPECT_EQ(layer.activeSelf(), darkens);
    game.Tick();
    game.ClickWindow();
    EXPECT_FALSE(layer.activeSelf());
  }
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// A line whose window cannot be laid out stops the whole conversation with a text naming what.
TEST(Conversation, ALineThatCannotBeShownNamesWhy) {
  struct Case {
    const char* name;
    // Gets both the line and its character, because the avatar type belongs to the character and
    // the two positions to the line.
    std::function<void(ConversationWindow&, Character&)> spoil;
    std::string message;
  };
  // Each case casts a number that has no enumerator. The messages for the positions repeat that
  // number, while the one for the avatar type names the character instead.
  const Case cases[] = {
      {"avatar type",
       [](ConversationWindow&, Character& c) { c.characterAvatarType = static_cast<CharacterAvatarType>(9); },
       "Supplied characterAvatarType doesn't exist, conversation window won't be displayed properly. Check "
       "character: Keeper."},
      {"position", [](ConversationWindow& l, Character&) { l.position = static_cast<ConversationWindow::Position>(7); },
       "Unhandled position: 7"},
      {"avatar position",
       [](ConversationWindow& l, Character&) {
         l.avatarPosition = static_cast<ConversationWindow::AvatarPosition>(5);
       },
       "Unhandled avatarPosition: 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the damage done to one character or line does not reach the
    // next.
    DialogueGame game;
    game.Open("Room", SceneType::Regular);
    std::vector<std::unique_ptr<ConversationWindow>> lines;
    lines.push_back(game.Line("label.keeper.hello", "Keeper"));
    // The character is spoilt through its loaded record, after the line was made and before the
    // windows are, which is when the value is read.
    c.spoil(*lines[0], game.Record<Character>("Assets/Game/Characters/Keeper.asset"));
    try {
      game.manager().PlayConversation(Lines(lines), false, "Spoilt");
      // Notes the failure without leaving the test, so the state after the call is still checked.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
      // The expected message is a std::string, so the texts are compared in full and not the
      // addresses of two character arrays.
      EXPECT_EQ(error.what(), c.message);
    }
    // The exception leaves nothing half open: no conversation counts as running, and a frame later
    // no window is left.
    EXPECT_FALSE(game.manager().IsConversationCurrentlyShowing());
    game.Tick();
    EXPECT_EQ(game.WindowCount(), 0u);
  }
}

}  // namespace
}  // namespace orvo
