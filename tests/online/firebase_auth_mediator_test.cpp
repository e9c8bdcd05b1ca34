// Anonymous sign-in: the app is made from the build's credentials, the sign-in runs, and the new
// user's token is passed on one frame after it came, once, to the logged-in-user service and
// then to the online client.
#include "online/firebase_auth_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/resources.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "online/logged_in_user_service.h"
#include "online/online_game.h"
#include "online/online_services.h"
#include "online/rest_client_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"
#include "platform/online/headless_services.h"
#include "support/context_root.h"
#include "support/log_order.h"
#include "support/settings_content.h"

namespace orvo {
namespace {

using engine::RuntimePlatform;
using online_test::OnlineGame;
using online_test::OnlineGameOptions;
using Lines = std::vector<std::string>;

// The display name is empty because an anonymous user has none; the id is the one the headless
// service answers with by default.
constexpr const char* kSignedIn = "User signed in successfully: display name: `` user id: `headless-user`";
// The length is that of `headless-token`, 14 characters. The line gives the length in place of the
// token itself.
constexpr const char* kPassedOn = "logged in user service received user id `headless-user` and token of length: `14`.";

TEST(FirebaseAuthMediator, SignsInAnonymouslyWithTheCredentialsOfThePlatform) {
  for (const RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
    SCOPED_TRACE(engine::PlatformName(platform));
    // The sink has to exist before the game, because the OnlineGame constructor starts the session
    // and runs two frames, and the sign-in and the hand-over both happen in there.
    log::CaptureSink capture;
    OnlineGame game(OnlineGameOptions::On(platform));
    online::HeadlessFirebaseAuth& auth = *game.outside().firebaseAuth;
    // The state listener is added before the sign-in is requested, so the change that the sign-in
    // causes is heard, and the token request follows from it. The recorded calls hide the
    // credentials; the checks below compare the real values through Reveal().
    EXPECT_EQ(auth.Described(),
              (Lines{"CreateApp(name: `Auth`, appId: `<redacted>`, apiKey: `<redacted>`, projectId: `<redacted>`)",
                     "AddStateChanged()", "SignInAnonymously()", "RequestToken(forceRefresh: `true`)"}));
    const FirebaseAppCredentials& credentials = *game.settings().firebaseAuthCredentials;
    EXPECT_EQ(auth.appName(), "Auth");
    // Only the app id depends on the platform. The API key and the project id are the same for
    // Android and iOS.
    EXPECT_EQ(auth.appOptions().appId.Reveal(),
              platform == RuntimePlatform::Android ? credentials.androidAppId : credentials.iOSAppId);
    EXPECT_EQ(auth.appOptions().apiKey.Reveal(), credentials.ApiKey);
    EXPECT_EQ(auth.appOptions().projectId.Reveal(), credentials.ProjectId);
    EXPECT_TRUE(test::InOrder(capture.Texts(log::Level::Information),
                              {"Sign in anonymously with res `SignInAnonymouslyAsync`. RanToCompletion.", kSignedIn, kPassedOn}));
    // InOrder shows that the line is there and comes after the sign-in; this count shows that the
    // token was not handed over a second time.
    EXPECT_EQ(test::CountOf(capture.Texts(log::Level::Information), kPassedOn), 1u);
    const auto& user = game.context().injectionBinder().Get<ILoggedInUserService>();
    EXPECT_EQ(user.UserId(), "headless-user");
    EXPECT_EQ(user.UserTokenId(), "headless-token");
  }
}

TEST(FirebaseAuthMediator, ANewUsersTokenIsPassedOnOneFrameAfterItCameAndOnlyOnce) {
  // The first user's token is passed on during the two frames the constructor runs. The listener
  // below is added after that, so `passed` holds nothing but what the second user causes.
  OnlineGame game(OnlineGameOptions::On(RuntimePlatform::Android));
  online::HeadlessFirebaseAuth& auth = *game.outside().firebaseAuth;
  auto& loggedIn = game.context().injectionBinder().Get<ILoggedInUserService>();
  std::vector<std::string> passed;
  const HandlerId listening = loggedIn.OnSetUserAndToken.Add(
      [&passed](const std::string& user, const std::string& token) { passed.push_back(user + " " + token); });

  // Another user signs in (the service may switch users on its own).
  auth.SetSignInOutcome(online::AuthTaskStatus::RanToCompletion, {"second-user", "Second"});
  auth.SetToken("second-token");
  // The call goes straight to the service with a callback that does nothing, so the mediator can
  // learn of the new user only through its state listener.
  auth.SignInAnonymously([](const online::SignInResult&) {});
  EXPECT_TRUE(passed.empty()) << "passed on in the frame it came";
  game.Tick();
  EXPECT_EQ(passed, Lines{"second-user second-token"});
  // Five more frames would show a hand-over that repeats itself every frame instead of once per
  // new user.
  game.Tick(5);
  EXPECT_EQ(passed, Lines{"second-user second-token"});
  EXPECT_EQ(loggedIn.UserId(), "second-user");
  // The listener writes to `passed`, which is destroyed before `game` is, so it must not stay
  // subscribed while the game shuts down.
  loggedIn.OnSetUserAndToken.Remove(listening);
}

TEST(FirebaseAuthMediator, AFailedSignInIsLoggedAndNobodyIsSignedIn) {
  struct Case {
    online::AuthTaskStatus status;
    std::string error;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {online::AuthTaskStatus::Canceled, "", "SignInAnonymouslyAsync was canceled."},
      {online::AuthTaskStatus::Faulted, "network down", "SignInAnonymouslyAsync encountered an error: network down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    log::CaptureSink capture;
    OnlineGameOptions options = OnlineGameOptions::On(RuntimePlatform::Android);
    // The outcome has to be set before the session starts, since the sign-in is requested during
    // the start. The user passed here is empty, as a failed sign-in yields none.
    options.beforeStart = [&c](GameSession& session) {
      session.outsideServices().firebaseAuth->SetSignInOutcome(c.status, {}, c.error);
    };
    OnlineGame game(options);
    // A token is passed on a frame late, so a few extra frames give a wrong hand-over time to
    // appear before its absence is checked.
    game.Tick(3);
    EXPECT_TRUE(capture.Contains(log::Level::Error, c.logged));
    EXPECT_EQ(game.context().injectionBinder().Get<ILoggedInUserService>().UserId(), "");
    EXPECT_FALSE(capture.Contains("logged in user service received"));
  }
}

// The editors and desktop builds have no app id in the credentials: sign-in is logged as not
// possible there, and the game goes on.
TEST(FirebaseAuthMediator, APlatformTheCredentialsDoNotCoverSignsNobodyIn) {
  log::CaptureSink capture;
  OnlineGame game(OnlineGameOptions::On(RuntimePlatform::LinuxEditor));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Firebase sign-in is not possible here: Platform LinuxEditor not handled."));
  // Not even the app is created: the missing app id stops the sign-in before the first call to the
  // service.
  EXPECT_TRUE(game.outside().firebaseAuth->calls().empty());
  // Open() asserts that the hall really opens, which is the proof that the game still runs after
  // the error.
  game.Open(online_test::kHall, SceneType::Regular);
}

// The whole hand-over, with the web client the online service is reached through.
TEST(FirebaseAuthMediator, TheTokenGoesToTheUserServiceAndThenToTheOnlineClient) {
  // This test builds its own small context instead of an OnlineGame, so it must install the
  // content itself. The settings instance is dropped after that, so that the credentials are read
  // from this fixture and not left over from an earlier test.
  test::SettingsContent content(std::string(ORVO_FIXTURES) + "/online");
  content::Resources::Install(&content.assets);
  GameSettings::ResetInstanceForTests();
  online::HeadlessServices outside;
  auto services = std::make_shared<OnlineServices>(OnlineServices::Of(outside));
  auto loggedIn = std::make_shared<LoggedInUserService>();
  engine::Engine engine;
  engine.application().SetPlatform(RuntimePlatform::Android);
  // Created ahead of the client, so that the line about the client's path is captured as well.
  log::CaptureSink capture;
  auto client = std::make_shared<RestClientService>("https://time.orvo.example", outside.web,
                                                    RestClientApplication{"1.2.0", "com.orvo.quillfen", "Android"});
  std::vector<std::string> initialized;
  // Subscribed before the context starts, so that an announcement made too early would be seen by
  // the check ahead of the tick.
  const HandlerId listening = GameEvents::current().RestServiceHasBeenInitialized.Add(
      [&initialized](const std::string& token) { initialized.push_back(token); });
  test::StartContext(engine, [&](mediation::Context& context) {
    auto& injector = context.injectionBinder();
    injector.Bind<OnlineServices>().ToValue(services);
    injector.Bind<ILoggedInUserService>().ToValue(loggedIn);
    injector.Bind<IRestClientService>().ToValue(client);
    // The pointer shares ownership with an empty one, so it points at the application without
    // owning it. The engine on the stack keeps the ownership; a normal shared_ptr would delete a
    // member of it.
    injector.Bind<engine::Application>().ToValue(
        std::shared_ptr<engine::Application>(std::shared_ptr<void>(), &engine.application()));
    context.mediationBinder().Bind<FirebaseAuthView, FirebaseAuthMediator>();
  });
  // The view is added once the context runs, so its mediator is made and signs in at this point.
  // The token is held until the next frame, which is why nothing is initialized before the tick.
  engine.scenes().CreateScene("Sign-in").CreateObject("Auth").AddComponent<FirebaseAuthView>();
  EXPECT_TRUE(initialized.empty());
  engine.Tick(0.1f);

  EXPECT_TRUE(test::InOrder(capture.Texts(log::Level::Information),
                            {"Rest client service initialized with path https://time.orvo.example", kSignedIn, kPassedOn,
                             "Rest Client service received user token: length 14"}));
  EXPECT_EQ(initialized, Lines{"headless-token"});
  EXPECT_EQ(loggedIn->UserTokenId(), "headless-token");
  // The client asks for the time as that user now; the token is never logged.
  EXPECT_EQ(client->BuildRequest("GET", "/clocks/utc").headers.front().second, "Bearer headless-token");
  for (const std::string& line : capture.Texts()) EXPECT_EQ(line.find("headless-token"), std::string::npos) << line;

  // The order of this cleanup matters. The hub is shared and the listener refers to a local
  // vector, so it goes first; the scenes are destroyed while their content is still installed;
  // then the pointer to the local assets is withdrawn and the settings read from them are dropped.
  GameEvents::current().RestServiceHasBeenInitialized.Remove(listening);
  engine.scenes().DestroyAll();
  content::Resources::Install(nullptr);
  GameSettings::ResetInstanceForTests();
}

}  // namespace
}  // namespace orvo
