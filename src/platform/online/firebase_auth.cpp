/*
 * Answers sign-in and token requests synchronously from preset outcomes. CreateApp must have
 * stored a non-empty name before a sign-in can succeed, and a sign-in must have set the current
 * user before a token is given. Each call is recorded before it takes effect, so a recorder told
 * to fail throws before state changes or a callback runs.
 */
#include "platform/online/firebase_auth.h"

#include <stdexcept>
#include <vector>

namespace orvo::online {

std::string_view AuthTaskStatusName(AuthTaskStatus status) {
  switch (status) {
    case AuthTaskStatus::RanToCompletion: return "RanToCompletion";
    case AuthTaskStatus::Canceled: return "Canceled";
    case AuthTaskStatus::Faulted: return "Faulted";
  }
  return "Unknown";
}

void HeadlessFirebaseAuth::CreateApp(const std::string& name, const FirebaseAppOptions& options) {
  Record("CreateApp", {{"name", name},
                       {"appId", std::string(options.appId.Printed())},
                       {"apiKey", std::string(options.apiKey.Printed())},
                       {"projectId", std::string(options.projectId.Printed())}});
  appName_ = name;
  appOptions_ = options;
}

std::uint64_t HeadlessFirebaseAuth::AddStateChanged(StateChangedHandler handler) {
  if (!handler) throw std::invalid_argument("A Firebase state-change handler must be callable");
  Record("AddStateChanged");
  // Ids start at 1 and are not reused after a removal, so a stale id cannot remove a later
  // handler.
  const std::uint64_t id = nextHandlerId_++;
  handlers_.emplace(id, std::move(handler));
  return id;
}

void HeadlessFirebaseAuth::RemoveStateChanged(std::uint64_t id) {
  Record("RemoveStateChanged");
  // An unknown id erases nothing, though the call is still recorded.
  handlers_.erase(id);
}

void HeadlessFirebaseAuth::SignInAnonymously(SignInCallback done) {
  if (!done) throw std::invalid_argument("A Firebase sign-in needs a callback");
  Record("SignInAnonymously");
  if (appName_.empty()) {
    done(SignInResult{AuthTaskStatus::Faulted, std::nullopt, std::string(NO_APP)});
    return;
  }
  // Copied, so a handler that calls SetSignInOutcome affects later sign-ins but not this answer.
  const SignInResult result = outcome_;
  // Signing in again as an equal user skips the handlers and just calls back. A canceled or
  // faulted outcome leaves an earlier user signed in.
  if (result.status == AuthTaskStatus::RanToCompletion && currentUser_ != result.user) {
    currentUser_ = result.user;
    // A handler may remove itself (or others) while the change is announced.
    std::vector<StateChangedHandler> handlers;
    // Ids grow, so map order is the order of adding. A handler removed during this round still
    // runs from the copy.
    for (const auto& entry : handlers_) handlers.push_back(entry.second);
    for (const StateChangedHandler& handler : handlers) handler();
  }
  done(result);
}

void HeadlessFirebaseAuth::RequestToken(bool forceRefresh, TokenCallback done) {
  if (!done) throw std::invalid_argument("A Firebase token request needs a callback");
  Record("RequestToken", {{"forceRefresh", forceRefresh}});
  if (!currentUser_) {
    done(TokenResult{std::nullopt, std::string(NO_USER)});
    return;
  }
  if (token_.empty()) {
    done(TokenResult{std::nullopt, tokenError_});
    return;
  }
  // The same token is given whatever forceRefresh says; the flag is only recorded.
  done(TokenResult{token_, {}});
}

void HeadlessFirebaseAuth::SetSignInOutcome(AuthTaskStatus status, FirebaseUser user, std::string error) {
  outcome_.status = status;
  // A user passed with any other status is dropped.
  outcome_.user = status == AuthTaskStatus::RanToCompletion ? std::optional<FirebaseUser>(std::move(user)) : std::nullopt;
  outcome_.error = std::move(error);
}

void HeadlessFirebaseAuth::SetToken(std::string token, std::string error) {
  token_ = std::move(token);
  tokenError_ = std::move(error);
}

}  // namespace orvo::online
