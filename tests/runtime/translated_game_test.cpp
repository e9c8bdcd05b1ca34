// Translated texts and popups in a real game started from content: the sample game, and a game
// whose translation table is damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../frontend/start_doubles.h"
#include "framework/event_data.h"
#include "framework/framework_context.h"
#include "framework/framework_events.h"
#include "framework/framework_root.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "runtime/game_session.h"
#include "runtime/register_bindings.h"
#include "services/popup_service.h"
#include "services/translation_service.h"
#include "state/translation_reloader.h"
#include "support/log_order.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;

// Seconds of game time that one frame advances.
constexpr float kStep = 1.0f / 60;
// Path of the popup window in the `Persistent` scene. The tests wrap it in `std::string` before
// adding a child's path, as two C strings cannot be joined with `+`.
const char* const kWindow = "Persistent Scene Common Objects/Popups/Popup Window";

// Runs a whole session for the tests and reaches its objects by scene name and path. `session` is
// declared before `first`, so the load operation is released before the session goes.
struct Game {
  // The game in the folder, with the language stored in its preferences when one is given; played
  // until its first room has been open a while, a game with a main menu started from its new-game
  // button.
  explicit Game(const std::filesystem::path& folder, const char* storedLanguage = nullptr)
      : session(SessionOptions{folder, {}, {}, 0, {}, {}}) {
    // Has to precede `Start`: the first texts are already filled in the stored language.
    if (storedLanguage) session.engine().preferences().SetString("Language", storedLanguage);
    first = session.Start();
    // The load needs frames to finish, so its outcome is read only after these 90.
    Wait(1.5f);
    if (!first->succeeded()) throw std::runtime_error("the first scene did not load: " + first->error());
    // The lookup gives null for a game without a main menu, which is then already in its first
    // room.
    if (session.engine().scenes().GetSceneByName("Main Menu")) {
      Click("Main Menu", "Main Menu Canvas/Main Menu/Start Screen/New Game");
      Wait(1.5f);
    }
  }
  static std::filesystem::path Demo() { return std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo"; }

  // The cast cuts off the fraction, so half a frame is added to round to the nearest count: 0.1
  // seconds gives 6 frames even if the division comes out just under 6.
  void Wait(float seconds) { session.RunFrames(static_cast<std::int64_t>(seconds / kStep + 0.5f), kStep); }
  // A missing scene and a missing object both end in an exception naming the scene and path, so
  // the callers can use the reference unchecked.
  engine::GameObject& Object(const char* scene, const std::string& path) {
    engine::Scene* found = session.engine().scenes().GetSceneByName(scene);
    engine::GameObject* object = found ? found->Find(path) : nullptr;
    if (!object) throw std::logic_error(std::string("no ") + scene + " " + path);
    return *object;
  }
  // The object must carry an `engine::Text`; a rich text is a different component and is read with
  // `RichText` below.
  std::string Text(const char* scene, const std::string& path) {
    return Object(scene, path).GetComponent<engine::Text>()->text;
  }
  std::string RichText(const char* scene, const std::string& path) {
    return Object(scene, path).GetComponent<engine::RichText>()->text;
  }
  void Click(const char* scene, const std::string& path) { session.engine().input().ClickObject(Object(scene, path)); }
  // Looks through the roots in the keep-alive scene and passes over those that have no context
  // yet.
  FrameworkContext& Context() {
    for (FrameworkRoot* root : session.engine().scenes().keepAliveScene().FindComponents<FrameworkRoot>())
      if (root->context()) return *root->context();
    throw std::logic_error("no started root");
  }

  GameSession session;
  std::shared_ptr<engine::AsyncOperation> first;
};

TEST(TranslatedGame, TheTranslationAndPopupRowsAreTheRealServices) {
  Game game(Game::Demo());
  mediation::Injector& injector = game.Context().injectionBinder();
  // The interface alone would not tell the real service from a double; the cast gives null for any
  // other class.
  EXPECT_NE(dynamic_cast<TranslationService*>(&injector.Get<ITranslationService>()), nullptr);
  EXPECT_NE(dynamic_cast<PopupService*>(&injector.Get<IPopupService>()), nullptr);
  // Two requests give the same address, so every user of the binding shares one popup service.
  EXPECT_EQ(&injector.Get<IPopupService>(), &injector.Get<IPopupService>());
  EXPECT_TRUE(injector.Has<ITranslationReloader>());
}

TEST(TranslatedGame, TextsStartInTheStoredLanguageAndOnlyRichOnesFollowASwitch) {
  Game english(Game::Demo());
  EXPECT_EQ(english.RichText("Room", "Room Canvas/Title"), "The Room");
  EXPECT_EQ(english.Text("Room", "Room Canvas/Hint"), "Tap the lamp or the note (version\u00A00.1.0)");
  ASSERT_TRUE(english.session.engine().console().Run("Language Polish"));
  EXPECT_EQ(english.RichText("Room", "Room Canvas/Title"), "Pokój");
  // Unchanged on purpose: a plain text is filled once, when it starts, while the rich title above
  // has followed the switch.
  EXPECT_EQ(english.Text("Room", "Room Canvas/Hint"), "Tap the lamp or the note (version\u00A00.1.0)");

  // Here the language is known before the start, so the plain text is Polish as well.
  Game polish(Game::Demo(), "Polish");
  EXPECT_EQ(polish.RichText("Room", "Room Canvas/Title"), "Pokój");
  EXPECT_EQ(polish.Text("Room", "Room Canvas/Hint"), "Stuknij w lampę albo w notatkę (wersja\u00A00.1.0)");
}

TEST(TranslatedGame, TheNotesPopupKeepsTheRoomFromClicksUntilItsOkButtonClosesIt) {
  Game game(Game::Demo());
  IPopupService& popups = game.Context().injectionBinder().Get<IPopupService>();
  game.Click("Room", "Room/Note");
  // Half a second, 30 frames, lets the click's reaction open the popup before it is counted.
  game.Wait(0.5f);
  ASSERT_EQ(popups.GetPopupCount(), 1);
  EXPECT_EQ(game.RichText("Persistent", std::string(kWindow) + "/Title"), "A note");
  EXPECT_EQ(game.RichText("Persistent", std::string(kWindow) + "/Message"),
            "Someone wrote on the paper: \"The key is in the drawer.\"");
  EXPECT_EQ(game.Text("Persistent", std::string(kWindow) + "/OK Button/Label"), "OK");

  // Opened once the popup is up and kept to the end: the same sink must lack the lamp's reaction
  // now and hold it after the popup has closed.
  const CaptureSink sink;
  game.Click("Room", "Room/Lamp1");
  // Frames pass before the check, so a reaction that was merely slow to start would still be
  // caught.
  game.Wait(0.1f);
  EXPECT_FALSE(sink.Contains("STARTING REACTION `Room`-`Lamp1`")) << "the popup is modal";
  game.Click("Persistent", std::string(kWindow) + "/OK Button");
  // The count drops with the click itself, before another frame runs; the closing message is
  // looked for only after the wait.
  EXPECT_EQ(popups.GetPopupCount(), 0);
  game.Wait(0.5f);
  EXPECT_TRUE(sink.Contains(Level::Information, "Popup `label.note.title` closed."));
  game.Click("Room", "Room/Lamp1");
  EXPECT_TRUE(sink.Contains("STARTING REACTION `Room`-`Lamp1`"));
}

TEST(TranslatedGame, ANewGameOverASavedOneAsksThroughARealPopup) {
  Game game(Game::Demo(), "Polish");
  FrameworkContext& context = game.Context();
  // The popup asks about replacing a saved game, so one has to exist first.
  ASSERT_TRUE(game.session.engine().console().Run("Save"));
  // Collects the flag of each start request. As long as it is empty, nobody has asked for the game
  // to start.
  std::vector<std::optional<bool>> requests;
  context.dispatcher().AddListener(FrameworkEvents::USER_WANTS_TO_START_GAME,
                                   [&](const UserWantsToStartGameEventData& data) { requests.push_back(data.clearSaveGame); });

  context.dispatcher().Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME);
  game.Wait(0.5f);
  EXPECT_EQ(game.RichText("Persistent", std::string(kWindow) + "/Title"), "Nowa gra");
  EXPECT_EQ(game.RichText("Persistent", std::string(kWindow) + "/Message"), "Nowa gra zastąpi zapisaną.\nZacząć mimo to?");
  EXPECT_TRUE(requests.empty());
  // Closing is the refusal: no request may follow, not even one with the flag false.
  game.Click("Persistent", std::string(kWindow) + "/Close Button");
  game.Wait(0.5f);
  EXPECT_TRUE(requests.empty()) << "closing the popup keeps the saved game";

  // The first popup is gone, so the question has to be raised again before it can be accepted.
  context.dispatcher().Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME);
  game.Wait(0.5f);
  game.Click("Persistent", std::string(kWindow) + "/OK Button");
  // Comparing the whole vector also proves that there was just one request, with its flag set to
  // true.
  EXPECT_EQ(requests, std::vector<std::optional<bool>>{true});
}

TEST(TranslatedGame, ADamagedTableIsALoadErrorAndALabelNoFileDefinesAWarningOnce) {
  // Must exist before the game: the table is read while the constructor runs, and its error would
  // otherwise be missed.
  const CaptureSink sink;
  Game game(std::filesystem::path(ORVO_FIXTURES) / "translations/damaged-game");
  // Counted, not just searched for, so a table read and reported twice would fail.
  EXPECT_EQ(test::CountOf(sink.Texts(Level::Error),
                          "Error occured when loading translation file `Assets/Game/Translations.txt`. Line 4, column "
                          "1: Duplicated key label.start.title"),
            1u);
  // The good lines, before and after the bad one.
  EXPECT_EQ(game.Text("Start", "Title"), "Start");
  EXPECT_EQ(game.RichText("Start", "Hint"), "Tap to begin");
  // An unknown label does not leave the text blank: it is shown behind a marker, in plain and rich
  // texts alike.
  EXPECT_EQ(game.Text("Start", "Lost"), "<Not added to translations> label.not.anywhere");
  EXPECT_EQ(game.RichText("Start", "Lost Too"), "<Not added to translations> label.not.anywhere");
  // Two texts ask for the label, yet only one warning is logged.
  EXPECT_EQ(test::CountOf(sink.Texts(Level::Warning), "Label `label.not.anywhere` not found in translations."), 1u);
}

}  // namespace
}  // namespace orvo
