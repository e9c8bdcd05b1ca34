/*
 * Implements sign-in for the mock and for Google Play Games. Both report outcomes through the
 * Authenticated event rather than a return value: the mock raises it before the call returns,
 * while the Google Play service raises it from the platform's callback. Callers should therefore
 * subscribe before they ask for a sign-in.
 */
#include "online/cloud_games_service.h"

#include <stdexcept>
#include <string>

#include "platform/log/log.h"

namespace orvo {

std::string_view CloudGamesSignInStatusName(CloudGamesSignInStatus status) {
  switch (status) {
    case CloudGamesSignInStatus::Success: return "Success";
    case CloudGamesSignInStatus::LoggedOut: return "LoggedOut";
  }
  // Reached only by a value cast from outside the enumeration, since both enumerators return
  // above.
  return "Unknown";
}

void MockCloudGamesService::Authenticate(CloudGamesSignInInteractivity) {
  // The flag changes before the event, so a handler that asks IsAuthenticated already sees the new
  // state.
  authenticated_ = true;
  Authenticated.Raise(CloudGamesSignInStatus::Success);
}

void MockCloudGamesService::SignOut() {
  authenticated_ = false;
  Authenticated.Raise(CloudGamesSignInStatus::LoggedOut);
}

void MockCloudGamesService::Initialize() { Authenticate(CloudGamesSignInInteractivity::CanPromptAlways); }

GooglePlayCloudGamesService::GooglePlayCloudGamesService(std::shared_ptr<online::PlayGames> platform)
    : platform_(std::move(platform)) {
  if (!platform_) throw std::invalid_argument("The Google Play cloud-games service needs a Play Games platform");
}

GooglePlayCloudGamesService::~GooglePlayCloudGamesService() = default;

bool GooglePlayCloudGamesService::IsAuthenticated() const { return platform_ && platform_->IsAuthenticated(); }

void GooglePlayCloudGamesService::SetIsAuthenticated(bool) { throw std::logic_error("We're not setting it."); }

void GooglePlayCloudGamesService::Authenticate(CloudGamesSignInInteractivity canPromptAlways) {
  // The public enumeration has a single option, so this stops values cast from other numbers; a 3
  // gives "Authenticate with option 3 not supported."
  if (canPromptAlways != CloudGamesSignInInteractivity::CanPromptAlways)
    throw std::invalid_argument("Authenticate with option " + std::to_string(static_cast<int>(canPromptAlways)) +
                                " not supported.");
  SignInWith(online::SignInInteractivity::CanPromptAlways);
}

void GooglePlayCloudGamesService::SignOut() {
  platform_->SignOut();
  Authenticated.Raise(CloudGamesSignInStatus::LoggedOut);
}

void GooglePlayCloudGamesService::Initialize() {
  platform_->EnableDebugLog(true);
  // Start-up uses the platform's own CanPromptOnce, which callers of Authenticate cannot request.
  SignInWith(online::SignInInteractivity::CanPromptOnce);
}

void GooglePlayCloudGamesService::SignInWith(online::SignInInteractivity interactivity) {
  // The callback holds a bare this, so the service must still exist when the platform answers.
  platform_->Authenticate(interactivity, [this](online::SignInStatus status) {
    if (status == online::SignInStatus::Success) {
      log::Info("Google Play Sign-in was successful");
      // Activation comes before the event, so handlers run with the platform already activated.
      platform_->Activate();
      Authenticated.Raise(CloudGamesSignInStatus::Success);
    } else {
      log::Warning("Google Play Sign-in failed: " + std::string(online::SignInStatusName(status)));
      // Every status other than Success ends as LoggedOut; the specific reason goes only to the
      // log.
      Authenticated.Raise(CloudGamesSignInStatus::LoggedOut);
    }
  });
}

}  // namespace orvo
