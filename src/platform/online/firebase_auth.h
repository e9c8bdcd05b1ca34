#pragma once
// Our stand-in for Firebase Authentication: an app made from the build's credentials, anonymous
// sign-in, notifications of a change of user, and the user's token. Nothing is sent from these
// machines: the headless stand-in answers every request at once with the outcome it was given and
// records every call.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/online/outside_call.h"
#include "platform/online/secret.h"

namespace orvo::online {

struct FirebaseAppOptions {
  Secret appId;
  Secret apiKey;
  Secret projectId;
};

struct FirebaseUser {
  std::string userId;
  std::string displayName;
  friend bool operator==(const FirebaseUser&, const FirebaseUser&) = default;
};

// How a sign-in task ended.
enum class AuthTaskStatus { RanToCompletion, Canceled, Faulted };
std::string_view AuthTaskStatusName(AuthTaskStatus status);

struct SignInResult {
  AuthTaskStatus status = AuthTaskStatus::RanToCompletion;
  // The signed-in user when the task ran to completion.
  std::optional<FirebaseUser> user;
  // Why it faulted.
  std::string error;
};

struct TokenResult {
  // Absent when the request failed; `error` says why.
  std::optional<std::string> token;
  std::string error;
};

class IFirebaseAuth {
 public:
  using StateChangedHandler = std::function<void()>;
  using SignInCallback = std::function<void(const SignInResult&)>;
  using TokenCallback = std::function<void(const TokenResult&)>;

  virtual ~IFirebaseAuth() = default;

  // Makes the named app that authentication works for.
  virtual void CreateApp(const std::string& name, const FirebaseAppOptions& options) = 0;
  // The handler runs whenever the signed-in user changes; the id removes it again. An empty
  // handler is std::invalid_argument.
  virtual std::uint64_t AddStateChanged(StateChangedHandler handler) = 0;
  virtual void RemoveStateChanged(std::uint64_t id) = 0;
  // Calls back exactly once. An empty callback is std::invalid_argument.
  virtual void SignInAnonymously(SignInCallback done) = 0;
  // Nobody while no one is signed in.
  virtual std::optional<FirebaseUser> CurrentUser() const = 0;
  // The current user's token; calls back exactly once. An empty callback is std::invalid_argument.
  virtual void RequestToken(bool forceRefresh, TokenCallback done) = 0;
};

// Signs in whoever it was told to (by default an anonymous user "headless-user" with the token
// "headless-token"), first raising the change of user, then answering. Without an app, a sign-in
// faults; without a user, a token request fails. Records "CreateApp" (name and the credentials as
// they print), "AddStateChanged", "RemoveStateChanged", "SignInAnonymously" and "RequestToken"
// (forceRefresh).
class HeadlessFirebaseAuth final : public IFirebaseAuth, public CallRecorder {
 public:
  static constexpr std::string_view NO_APP = "No Firebase app has been created.";
  static constexpr std::string_view NO_USER = "No user is signed in.";

  void CreateApp(const std::string& name, const FirebaseAppOptions& options) override;
  std::uint64_t AddStateChanged(StateChangedHandler handler) override;
  void RemoveStateChanged(std::uint64_t id) override;
  void SignInAnonymously(SignInCallback done) override;
  std::optional<FirebaseUser> CurrentUser() const override { return currentUser_; }
  void RequestToken(bool forceRefresh, TokenCallback done) override;

  // The outcome of the next sign-ins: a user signs in when the status is RanToCompletion.
  void SetSignInOutcome(AuthTaskStatus status, FirebaseUser user = {}, std::string error = {});
  // The token requests give; empty makes them fail with `error`.
  void SetToken(std::string token, std::string error = {});

  // The app made last; empty before any.
  const std::string& appName() const { return appName_; }
  const FirebaseAppOptions& appOptions() const { return appOptions_; }
  std::size_t stateChangedHandlerCount() const { return handlers_.size(); }

 private:
  std::string appName_;
  FirebaseAppOptions appOptions_;
  std::map<std::uint64_t, StateChangedHandler> handlers_;
  std::uint64_t nextHandlerId_ = 1;
  SignInResult outcome_{AuthTaskStatus::RanToCompletion, FirebaseUser{"headless-user", ""}, {}};
  std::string token_ = "headless-token";
  std::string tokenError_;
  std::optional<FirebaseUser> currentUser_;
};

}  // namespace orvo::online
