/*
 * Checks three cloud games services behind one interface: a hidden one that does nothing, a mock
 * that answers at once, and one that passes sign-in on to a Play Games platform. The tests call
 * Initialize, Authenticate and SignOut, then compare the authenticated flag, the statuses raised
 * to listeners and, for Play Games, what the platform double recorded. The outcome is set and the
 * listener and log capture are attached before the call under test, because the doubles answer
 * within that call and a late listener would miss it.
 */
#include "online/cloud_games_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/online/play_games.h"

namespace orvo {
namespace {

using online::HeadlessPlayGames;
using online::SignInInteractivity;
using online::SignInStatus;

// Every notification the service raised, in order.
struct Heard {
  // The handler captures this and is not removed here, so a Heard must stay at its address, and
  // the service must raise nothing once it is gone. Statuses raised before it was built are not in
  // the list.
  explicit Heard(ICloudGamesService& service) {
    service.Authenticated.Add([this](CloudGamesSignInStatus status) { statuses.push_back(status); });
  }
  std::vector<CloudGamesSignInStatus> statuses;
};

using Statuses = std::vector<CloudGamesSignInStatus>;
constexpr auto kSuccess = CloudGamesSignInStatus::Success;
constexpr auto kLoggedOut = CloudGamesSignInStatus::LoggedOut;

TEST(CloudGamesService, EachKindHasItsVisibilityAndLabels) {
  struct Case {
    std::string kind;
    // A function and not a ready service, so that each row builds its own when its turn comes.
    std::function<std::unique_ptr<ICloudGamesService>()> make;
    bool visible;
    std::string signedIn;
    std::string signedOut;
  };
  const std::vector<Case> cases = {
      {"hidden", [] { return std::make_unique<HiddenCloudGamesService>(); }, false,
       "label.cloudGames.hidden.signedInLabel", "label.cloudGames.hidden.signedOutLabel"},
      {"mock", [] { return std::make_unique<MockCloudGamesService>(); }, true, "label.cloudGames.mock.signedInLabel",
       "label.cloudGames.mock.signedOutLabel"},
      {"google play",
       [] { return std::make_unique<GooglePlayCloudGamesService>(std::make_shared<HeadlessPlayGames>()); }, true,
       "label.cloudGames.googlePlayGames.signedInLabel", "label.cloudGames.googlePlayGames.signedOutLabel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto service = c.make();
    EXPECT_EQ(service->IsServiceVisible(), c.visible);
    EXPECT_EQ(service->SignedInLabel(), c.signedIn);
    EXPECT_EQ(service->SignedOutLabel(), c.signedOut);
  }
}

// Only SetIsAuthenticated moves the flag. Authenticate leaves it false, SignOut leaves it true,
// and no listener hears of any change.
TEST(CloudGamesService, HiddenDoesNothingAndKeepsAPlainFlag) {
  HiddenCloudGamesService service;
  const Heard heard(service);
  service.Initialize();
  service.Authenticate(CloudGamesSignInInteractivity::CanPromptAlways);
  EXPECT_FALSE(service.IsAuthenticated());
  service.SetIsAuthenticated(true);
  service.SignOut();
  EXPECT_TRUE(service.IsAuthenticated());
  service.SetIsAuthenticated(false);
  EXPECT_FALSE(service.IsAuthenticated());
  EXPECT_TRUE(heard.statuses.empty());
}

TEST(CloudGamesService, MockSignsInOnInitializeAndOutOnRequest) {
  MockCloudGamesService service;
  const Heard heard(service);
  // Initialize alone signs the mock in; no Authenticate call is needed.
  service.Initialize();
  EXPECT_TRUE(service.IsAuthenticated());
  EXPECT_EQ(heard.statuses, (Statuses{kSuccess}));

  service.SignOut();
  EXPECT_FALSE(service.IsAuthenticated());
  service.Authenticate(CloudGamesSignInInteractivity::CanPromptAlways);
  EXPECT_TRUE(service.IsAuthenticated());
  // One status for each step: the sign-in at Initialize, the sign-out, and the sign-in on request.
  EXPECT_EQ(heard.statuses, (Statuses{kSuccess, kLoggedOut, kSuccess}));
}

// Canceled and InternalError both reach listeners as LoggedOut and are both logged as warnings;
// only the log text tells them apart.
TEST(CloudGamesService, GooglePlayInitializeSignsInOnceAndReportsTheOutcome) {
  struct Case {
    SignInStatus outcome;
    std::string line;
    log::Level level;
    bool authenticated;
    CloudGamesSignInStatus raised;
  };
  const std::vector<Case> cases = {
      {SignInStatus::Success, "Google Play Sign-in was successful", log::Level::Information, true, kSuccess},
      {SignInStatus::Canceled, "Google Play Sign-in failed: Canceled", log::Level::Warning, false, kLoggedOut},
      {SignInStatus::InternalError, "Google Play Sign-in failed: InternalError", log::Level::Warning, false,
       kLoggedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new platform, service, listener and log capture for each row, so the exact counts below
    // are not mixed with those of the row before.
    const auto platform = std::make_shared<HeadlessPlayGames>();
    platform->SetOutcome(c.outcome);
    GooglePlayCloudGamesService service(platform);
    const Heard heard(service);
    const log::CaptureSink sink;

    service.Initialize();

    EXPECT_TRUE(platform->debugLogEnabled());
    EXPECT_EQ(platform->signInRequests(), std::vector<SignInInteractivity>{SignInInteractivity::CanPromptOnce});
    // Only a successful sign-in makes Play Games the active platform.
    EXPECT_EQ(platform->activated(), c.authenticated);
    EXPECT_EQ(service.IsAuthenticated(), c.authenticated);
    EXPECT_EQ(heard.statuses, Statuses{c.raised});
    // This one is fatal because the next two checks read the first line, which must exist.
    ASSERT_EQ(sink.Lines().size(), 1u);
    EXPECT_EQ(sink.Lines()[0].level, c.level);
    EXPECT_EQ(sink.Lines()[0].text, c.line);
  }
}

// SetOutcome is left out on purpose: this pins the default answer of the headless platform, which
// other tests get when they do not choose one.
TEST(CloudGamesService, TheHeadlessPlatformCancelsUnlessToldOtherwise) {
  const auto platform = std::make_shared<HeadlessPlayGames>();
  GooglePlayCloudGamesService service(platform);
  const log::CaptureSink sink;
  service.Initialize();
  EXPECT_FALSE(service.IsAuthenticated());
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Google Play Sign-in failed: Canceled"});
}

TEST(CloudGamesService, GooglePlaySignInAlwaysMayPromptAndSignOutLeavesThePlatform) {
  const auto platform = std::make_shared<HeadlessPlayGames>();
  platform->SetOutcome(SignInStatus::Success);
  GooglePlayCloudGamesService service(platform);
  const Heard heard(service);

  // Authenticate works without Initialize before it, and the platform is asked with the
  // interactivity the caller chose, where Initialize uses CanPromptOnce.
  service.Authenticate(CloudGamesSignInInteractivity::CanPromptAlways);
  EXPECT_EQ(platform->signInRequests(), std::vector<SignInInteractivity>{SignInInteractivity::CanPromptAlways});
  EXPECT_TRUE(service.IsAuthenticated());

  service.SignOut();
  EXPECT_EQ(platform->signOutCount(), 1);
  EXPECT_FALSE(service.IsAuthenticated());
  // The sign-out is announced as LoggedOut, the same status a failed sign-in raises, so listeners
  // cannot tell the two apart by status.
  EXPECT_EQ(heard.statuses, (Statuses{kSuccess, kLoggedOut}));
}

TEST(CloudGamesService, GooglePlayRefusesWhatItCannotDo) {
  const auto platform = std::make_shared<HeadlessPlayGames>();
  platform->SetOutcome(SignInStatus::Success);
  GooglePlayCloudGamesService service(platform);
  const Heard heard(service);

  try {
    // The cast makes a value the service does not support. It throws before the platform is asked,
    // so the request list stays empty.
    service.Authenticate(static_cast<CloudGamesSignInInteractivity>(3));
    // Reached only if the call returns; without it the try block would pass when nothing is
    // thrown.
    ADD_FAILURE() << "an unknown option was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Authenticate with option 3 not supported.");
  }
  EXPECT_TRUE(platform->signInRequests().empty());

  // The hidden service takes the flag as given, but this one refuses to have it set: it throws,
  // the flag stays false and no status is raised.
  try {
    service.SetIsAuthenticated(true);
    ADD_FAILURE() << "the flag was set";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "We're not setting it.");
  }
  EXPECT_FALSE(service.IsAuthenticated());
  EXPECT_TRUE(heard.statuses.empty());

  EXPECT_THROW(GooglePlayCloudGamesService(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace orvo
