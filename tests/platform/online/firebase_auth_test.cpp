#include "platform/online/firebase_auth.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvo::online {
namespace {

using Lines = std::vector<std::string>;

// Filled by position: app id, API key, project id. As Secrets they show up as `<redacted>` in the
// described calls.
FirebaseAppOptions Options() { return {Secret("1:2:android"), Secret("api-key-123"), Secret("project-9")}; }

// What a caller heard, in order.
struct Heard {
  Lines events;
  // The error comes last after a space, so a success without one ends in a blank: "sign-in
  // RanToCompletion headless-user ". Only the user id is written, not the second field of the
  // user.
  void SignIn(const SignInResult& result) {
    events.push_back("sign-in " + std::string(AuthTaskStatusName(result.status)) + " " +
                     (result.user ? result.user->userId : "(nobody)") + " " + result.error);
  }
  void Token(const TokenResult& result) {
    events.push_back("token " + result.token.value_or("(none)") + " " + result.error);
  }
};

TEST(HeadlessFirebaseAuth, SignsInAnonymouslyAnnouncingTheNewUserFirst) {
  HeadlessFirebaseAuth auth;
  Heard heard;
  auth.CreateApp("Auth", Options());
  // Reads the current user inside the handler, so the line shows that the user is already in place
  // when the change is announced.
  auth.AddStateChanged([&] { heard.events.push_back("state " + (auth.CurrentUser() ? auth.CurrentUser()->userId : "")); });
  EXPECT_EQ(auth.CurrentUser(), std::nullopt);
  auth.SignInAnonymously([&](const SignInResult& r) { heard.SignIn(r); });
  auth.RequestToken(true, [&](const TokenResult& r) { heard.Token(r); });
  // The same user again is no change of user.
  auth.SignInAnonymously([&](const SignInResult& r) { heard.SignIn(r); });
  // Two sign-ins but a single "state" line, which comes ahead of the first sign-in's own answer.
  EXPECT_EQ(heard.events, (Lines{"state headless-user", "sign-in RanToCompletion headless-user ",
                                 "token headless-token ", "sign-in RanToCompletion headless-user "}));
  EXPECT_EQ(auth.CurrentUser(), (FirebaseUser{"headless-user", ""}));
  EXPECT_EQ(auth.appName(), "Auth");
  EXPECT_EQ(auth.appOptions().apiKey, Secret("api-key-123"));
  EXPECT_EQ(auth.Described(),
            (Lines{"CreateApp(name: `Auth`, appId: `<redacted>`, apiKey: `<redacted>`, projectId: `<redacted>`)",
                   "AddStateChanged()", "SignInAnonymously()", "RequestToken(forceRefresh: `true`)",
                   "SignInAnonymously()"}));
}

TEST(HeadlessFirebaseAuth, AnswersWithTheOutcomeItWasGiven) {
  HeadlessFirebaseAuth auth;
  Heard heard;
  auth.CreateApp("Auth", Options());
  // The id is kept because it is the only handle for removing the handler later.
  const auto id = auth.AddStateChanged([&] { heard.events.push_back("state"); });

  auth.SetSignInOutcome(AuthTaskStatus::Canceled);
  auth.SignInAnonymously([&](const SignInResult& r) { heard.SignIn(r); });
  auth.SetSignInOutcome(AuthTaskStatus::Faulted, {}, "network unreachable");
  auth.SignInAnonymously([&](const SignInResult& r) { heard.SignIn(r); });
  // Neither failed sign-in left a user behind, so the token request fails with its own error and
  // not with the earlier "network unreachable".
  auth.RequestToken(false, [&](const TokenResult& r) { heard.Token(r); });

  auth.SetSignInOutcome(AuthTaskStatus::RanToCompletion, {"user-7", "Ada"});
  // From here token requests fail although a user is signed in; the later SetToken without an
  // error makes them succeed again.
  auth.SetToken("", "token expired");
  auth.SignInAnonymously([&](const SignInResult& r) { heard.SignIn(r); });
  auth.RequestToken(true, [&](const TokenResult& r) { heard.Token(r); });
  auth.SetToken("fresh-token");
  auth.RequestToken(true, [&](const TokenResult& r) { heard.Token(r); });

  auth.RemoveStateChanged(id);
  EXPECT_EQ(auth.stateChangedHandlerCount(), 0u);
  // A different user, so a handler still registered would add a second "state" line. None is
  // expected.
  auth.SetSignInOutcome(AuthTaskStatus::RanToCompletion, {"user-8", ""});
  auth.SignInAnonymously([&](const SignInResult& r) { heard.SignIn(r); });

  EXPECT_EQ(heard.events, (Lines{
                              "sign-in Canceled (nobody) ",
                              "sign-in Faulted (nobody) network unreachable",
                              "token (none) No user is signed in.",
                              "state",
                              "sign-in RanToCompletion user-7 ",
                              "token (none) token expired",
                              "token fresh-token ",
                              "sign-in RanToCompletion user-8 ",
                          }));
  EXPECT_EQ(auth.CurrentUser(), (FirebaseUser{"user-8", ""}));
}

// Registering a handler works without an app. The sign-in then answers through its callback with a
// fault instead of throwing, announces nothing and leaves no user.
TEST(HeadlessFirebaseAuth, WithoutAnAppASignInFaults) {
  HeadlessFirebaseAuth auth;
  Heard heard;
  auth.AddStateChanged([&] { heard.events.push_back("state"); });
  auth.SignInAnonymously([&](const SignInResult& r) { heard.SignIn(r); });
  EXPECT_EQ(heard.events, (Lines{"sign-in Faulted (nobody) No Firebase app has been created."}));
  EXPECT_EQ(auth.CurrentUser(), std::nullopt);
}

TEST(HeadlessFirebaseAuth, AHandlerMayRemoveItselfWhileTheChangeIsAnnounced) {
  HeadlessFirebaseAuth auth;
  auth.CreateApp("Auth", Options());
  int calls = 0;
  // Declared ahead of the handler and captured by reference, so the handler reads the id stored
  // after AddStateChanged returned and not this 0.
  std::uint64_t id = 0;
  id = auth.AddStateChanged([&] {
    ++calls;
    auth.RemoveStateChanged(id);
  });
  auth.SignInAnonymously([](const SignInResult&) {});
  // Another user makes the second sign-in a real change; the count stays at 1 only because the
  // handler is gone.
  auth.SetSignInOutcome(AuthTaskStatus::RanToCompletion, {"someone-else", ""});
  auth.SignInAnonymously([](const SignInResult&) {});
  EXPECT_EQ(calls, 1);
}

TEST(HeadlessFirebaseAuth, RefusesEmptyCallbacks) {
  HeadlessFirebaseAuth auth;
  EXPECT_THROW(auth.AddStateChanged(nullptr), std::invalid_argument);
  EXPECT_THROW(auth.SignInAnonymously(nullptr), std::invalid_argument);
  EXPECT_THROW(auth.RequestToken(true, nullptr), std::invalid_argument);
  // The callback is checked before the call is recorded, so a refused call leaves no trace.
  EXPECT_TRUE(auth.calls().empty());
}

}  // namespace
}  // namespace orvo::online
