/*
 * Carries an anonymous sign-in from the auth service to the two services that use its token.
 * OnRegister hooks up the frame callback, the state listener and the sign-in request. A state
 * change puts the new user in `user_` and requests a token, whose answer fills `userToken_` and
 * clears `notified_`. The next frame's PassTokenOn sees that state and hands the token on. Inject
 * must run before OnRegister, which uses the injected services.
 */
#include "online/firebase_auth_mediator.h"

#include <exception>

#include <fmt/format.h>

#include "framework/settings/game_settings.h"
#include "online/firebase_app_options.h"
#include "online/logged_in_user_service.h"
#include "online/online_services.h"
#include "platform/engine/application.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "services/rest_client_service.h"

namespace orvo {

void FirebaseAuthMediator::Inject(mediation::Injector& injector) {
  loggedInUserService_ = injector.GetShared<ILoggedInUserService>();
  restClientService_ = injector.GetShared<IRestClientService>();
  services_ = injector.GetShared<OnlineServices>();
  application_ = &injector.Get<engine::Application>();
}

void FirebaseAuthMediator::OnRegister() {
  // Set ahead of the early returns below; with no token PassTokenOn returns at once, so the
  // callback is harmless when sign-in never starts.
  view().SetFrameCallback([this] { PassTokenOn(); });
  const GameSettings& settings = GameSettings::InstanceOrThrow();
  if (!settings.firebaseAuthCredentials) {
    log::Warning("The settings hold no Firebase credentials; nobody signs in.");
    return;
  }
  online::FirebaseAppOptions options;
  try {
    options = FirebaseAppOptionsFor(*settings.firebaseAuthCredentials, application_->platform());
  } catch (const std::exception& e) {
    log::Error(std::string("Firebase sign-in is not possible here: ") + e.what());
    return;
  }
  // `auth_` stays null on the early returns above, which is why OnRemove tests it.
  auth_ = services_->firebaseAuth;
  auth_->CreateApp(std::string(APP_NAME), options);
  // The callbacks hold a raw `this`, so each first checks this weak pointer, which expires in
  // OnRemove or when the mediator is destroyed.
  const std::weak_ptr<bool> alive = alive_;
  // Listening starts before the sign-in request, so a change of user that comes during that call
  // is not missed.
  stateChanged_ = auth_->AddStateChanged([this, alive] {
    if (!alive.expired()) OnStateChanged();
  });
  auth_->SignInAnonymously([this, alive](const online::SignInResult& result) {
    if (!alive.expired()) OnSignedIn(result);
  });
}

void FirebaseAuthMediator::OnRemove() {
  view().SetFrameCallback(nullptr);
  if (auth_ && stateChanged_) auth_->RemoveStateChanged(*stateChanged_);
  stateChanged_.reset();
  alive_.reset();
}

// Reports the outcome and touches no state: the user is taken up in OnStateChanged.
void FirebaseAuthMediator::OnSignedIn(const online::SignInResult& result) {
  log::Info(fmt::format("Sign in anonymously with res `{0}`. {1}.", "SignInAnonymouslyAsync",
                        online::AuthTaskStatusName(result.status)));
  switch (result.status) {
    case online::AuthTaskStatus::Canceled:
      log::Error("SignInAnonymouslyAsync was canceled.");
      return;
    case online::AuthTaskStatus::Faulted:
      log::Error("SignInAnonymouslyAsync encountered an error: " + result.error);
      return;
    case online::AuthTaskStatus::RanToCompletion: {
      const online::FirebaseUser user = result.user.value_or(online::FirebaseUser{});
      log::Info(fmt::format("User signed in successfully: display name: `{0}` user id: `{1}`", user.displayName,
                            user.userId));
      return;
    }
  }
}

void FirebaseAuthMediator::OnStateChanged() {
  // A token is asked for, and passed on, once per user: a notification that changes nobody asks
  // for nothing.
  const std::optional<online::FirebaseUser> current = auth_->CurrentUser();
  if (current == user_) return;
  user_ = current;
  // Without this, PassTokenOn could pair the new user's id with the previous user's token while
  // the new one is on its way.
  userToken_.clear();
  if (!user_) return;
  const std::weak_ptr<bool> alive = alive_;
  const std::string requestedFor = user_->userId;
  auth_->RequestToken(true, [this, alive, requestedFor](const online::TokenResult& result) {
    // A token that comes after its user was replaced is not the new user's.
    if (alive.expired() || !user_ || user_->userId != requestedFor) return;
    if (!result.token || result.token->empty()) {
      log::Warning("The signed-in user's token could not be had: " + result.error);
      return;
    }
    userToken_ = *result.token;
    notified_ = false;
  });
}

void FirebaseAuthMediator::PassTokenOn() {
  if (userToken_.empty() || notified_ || !user_) return;
  // Set before the calls, so one that throws is not repeated on the next frame.
  notified_ = true;
  loggedInUserService_->SetUserAndToken(user_->userId, userToken_);
  restClientService_->SetUserToken(userToken_);
}

}  // namespace orvo
