// The cloud-games widget of the settings screen, in a running game on each kind of platform: it
// shows the state the service is in, signs in and out on its buttons, keeps its buttons off while
// the service answers, and is not there at all where the service is hidden.
#include "online/cloud_games_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/cloud_games_service.h"
#include "online/online_game.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/online/play_games.h"

namespace orvo {
namespace {

using engine::RuntimePlatform;
using online_test::OnlineGame;
using online_test::OnlineGameOptions;
using Interactivities = std::vector<online::SignInInteractivity>;

// A Play Games platform that answers a sign-in only when told, as the real one does later on.
class DeferredPlayGames final : public online::PlayGames {
 public:
  void Authenticate(online::SignInInteractivity interactivity, SignInCallback callback) override {
    // Each request is listed, but one callback at most is kept: a second request before the answer
    // would replace the first callback. The list is how the tests see that no second one was made.
    requests.push_back(interactivity);
    pending_ = std::move(callback);
  }
  // Takes effect at once and has no callback, so no Answer is needed after it.
  void SignOut() override {
    ++signOuts;
    authenticated_ = false;
  }
  bool IsAuthenticated() const override { return authenticated_; }
  void Activate() override { ++activations; }
  void EnableDebugLog(bool) override {}

  void Answer(online::SignInStatus status) {
    // A fatal check leaves only this function; the test that called Answer runs on after the
    // failure.
    ASSERT_TRUE(pending_) << "no sign-in is waiting";
    // Set before the callback runs, so code that asks IsAuthenticated from inside it already sees
    // the new state.
    authenticated_ = status == online::SignInStatus::Success;
    auto callback = std::move(pending_);
    // A callable that was moved from need not be empty, so the slot is cleared by hand. Doing it
    // before the call also lets the callback start another sign-in without losing its request.
    pending_ = nullptr;
    callback(status);
  }

  Interactivities requests;
  int signOuts = 0;
  int activations = 0;

 private:
  SignInCallback pending_;
  bool authenticated_ = false;
};

// Keeps a platform installed for as long as it lives and takes it away at the end, so it does not
// reach later tests. It has to exist before the game is built.
struct InstalledPlayGames {
  // The member declared below already holds its object here, since members are initialized before
  // the constructor body runs.
  InstalledPlayGames() { online::PlayGames::Install(platform); }
  ~InstalledPlayGames() { online::PlayGames::Install(nullptr); }
  std::shared_ptr<DeferredPlayGames> platform = std::make_shared<DeferredPlayGames>();
};

// Finds the widget's objects by their paths in the persistent scene, which must already be loaded.
// The pointers are not owned, so a Widget must not be used after its game is gone.
struct Widget {
  explicit Widget(OnlineGame& game) {
    engine::Scene& persistent = *game.engine().scenes().GetSceneByPath("Assets/Game/Scenes/Persistent.scene");
    object = persistent.Find("Persistent Scene Common Objects/Cloud Games");
    view = object->GetComponent<CloudGamesWidgetView>();
    signedOut = persistent.Find("Persistent Scene Common Objects/Cloud Games/Signed Out");
    signedIn = persistent.Find("Persistent Scene Common Objects/Cloud Games/Signed In");
  }
  // The path starts below the Cloud Games object, as in "Signed In/Label". The text is read anew
  // on each call, and the panel that is switched off can be read too.
  std::string Text(const std::string& path) const {
    return object->scene()->Find("Persistent Scene Common Objects/Cloud Games/" + path)->GetComponent<engine::Text>()->text;
  }
  // "in" or "out" by the panel shown; "both" or "none" would be a fault.
  std::string Shown() const {
    const bool in = signedIn->activeSelf(), out = signedOut->activeSelf();
    return in && out ? "both" : in ? "in" : out ? "out" : "none";
  }

  engine::GameObject* object = nullptr;
  CloudGamesWidgetView* view = nullptr;
  engine::GameObject* signedOut = nullptr;
  engine::GameObject* signedIn = nullptr;
};

TEST(CloudGamesWidget, OnAnEditorTheMockSignsInAndOutAtOnce) {
  log::CaptureSink capture;
  OnlineGame game(OnlineGameOptions::On(RuntimePlatform::LinuxEditor));
  Widget widget(game);
  auto& service = game.context().injectionBinder().Get<ICloudGamesService>();
  // Starting the game has already signed the mock in, before any click.
  ASSERT_TRUE(service.IsAuthenticated());
  EXPECT_TRUE(widget.object->activeSelf());
  EXPECT_EQ(widget.Shown(), "in");
  EXPECT_TRUE(widget.view->buttonsInteractable());
  // No translation table is bound yet: the labels show as missing ones do.
  EXPECT_EQ(widget.Text("Signed In/Label"), "<Not added to translations> label.cloudGames.mock.signedInLabel");
  EXPECT_EQ(widget.Text("Signed Out/Label"), "<Not added to translations> label.cloudGames.mock.signedOutLabel");
  EXPECT_EQ(widget.Text("Signed Out/Sign In"), "<Not added to translations> label.cloudGames.signInButton");
  EXPECT_EQ(widget.Text("Signed In/Sign Out"), "<Not added to translations> label.cloudGames.signOutButton");

  // The mock answers within the click, so the panel and the buttons can be checked right after it,
  // with no tick or answer between.
  widget.view->ClickSignOutButton();
  EXPECT_TRUE(capture.Contains(log::Level::Information, "User clicked sign out"));
  EXPECT_FALSE(service.IsAuthenticated());
  EXPECT_EQ(widget.Shown(), "out");
  EXPECT_TRUE(widget.view->buttonsInteractable());

  widget.view->ClickSignInButton();
  EXPECT_TRUE(capture.Contains(log::Level::Information, "User clicked sign in"));
  EXPECT_TRUE(service.IsAuthenticated());
  EXPECT_EQ(widget.Shown(), "in");
}

TEST(CloudGamesWidget, OnAndroidThePlayGamesAnswerDecidesAndTheButtonsWaitForIt) {
  // Declared before the game, so it is installed when the game starts and, as locals are destroyed
  // in reverse order, removed only after the game has gone.
  const InstalledPlayGames playGames;
  DeferredPlayGames& platform = *playGames.platform;
  log::CaptureSink capture;
  OnlineGame game(OnlineGameOptions::On(RuntimePlatform::Android));
  Widget widget(game);
  // The quiet sign-in at start-up is still out: the buttons wait, the panels are as authored.
  EXPECT_EQ(platform.requests, Interactivities{online::SignInInteractivity::CanPromptOnce});
  EXPECT_FALSE(widget.view->buttonsInteractable());
  EXPECT_EQ(widget.Shown(), "out");
  EXPECT_EQ(widget.Text("Signed Out/Label"),
            "<Not added to translations> label.cloudGames.googlePlayGames.signedOutLabel");

  // The answer runs through service and widget before it returns, so the log line, the activation,
  // the panel and the buttons can all be checked straight away.
  platform.Answer(online::SignInStatus::Success);
  EXPECT_TRUE(capture.Contains(log::Level::Information, "Google Play Sign-in was successful"));
  EXPECT_EQ(platform.activations, 1);
  EXPECT_EQ(widget.Shown(), "in");
  EXPECT_TRUE(widget.view->buttonsInteractable());

  widget.view->ClickSignOutButton();
  EXPECT_EQ(platform.signOuts, 1);
  EXPECT_EQ(widget.Shown(), "out");

  widget.view->ClickSignInButton();
  EXPECT_FALSE(widget.view->buttonsInteractable());
  // A second press while the first runs starts nothing.
  widget.view->ClickSignInButton();
  // Sign-out is held back as well while a sign-in waits: signOuts stays at the 1 from before, and
  // the requests are just the one at start-up and the first press.
  widget.view->ClickSignOutButton();
  EXPECT_EQ(platform.requests,
            (Interactivities{online::SignInInteractivity::CanPromptOnce, online::SignInInteractivity::CanPromptAlways}));
  EXPECT_EQ(platform.signOuts, 1);
  // A refused sign-in must free the buttons too, or the player could not try again.
  platform.Answer(online::SignInStatus::Canceled);
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "Google Play Sign-in failed: Canceled"));
  EXPECT_EQ(widget.Shown(), "out");
  EXPECT_TRUE(widget.view->buttonsInteractable());
}

TEST(CloudGamesWidget, WhereTheServiceIsHiddenTheWidgetIsNotThereAndClicksDoNothing) {
  // An editor does not always get the mock: the Linux editor above has it, while the macOS editor
  // has the hidden service, like the iPhone.
  for (const RuntimePlatform platform : {RuntimePlatform::OSXEditor, RuntimePlatform::IPhonePlayer}) {
    SCOPED_TRACE(engine::PlatformName(platform));
    log::CaptureSink capture;
    OnlineGame game(OnlineGameOptions::On(platform));
    Widget widget(game);
    auto& service = game.context().injectionBinder().Get<ICloudGamesService>();
    ASSERT_FALSE(service.IsServiceVisible());
    EXPECT_FALSE(widget.object->activeSelf());
    // The click handlers are called directly although the widget is inactive, which shows that
    // they do nothing by themselves: no click is logged and the service stays signed out.
    widget.view->ClickSignInButton();
    widget.view->ClickSignOutButton();
    EXPECT_FALSE(capture.Contains("User clicked"));
    EXPECT_FALSE(service.IsAuthenticated());
  }
}

}  // namespace
}  // namespace orvo
