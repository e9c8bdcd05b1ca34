/*
 * Holds one process-wide platform object, swapped by Install and read by installed, and a headless
 * version that answers at once. Authenticate and SignOut drive the authenticated flag, which in
 * turn decides whether ReportProgress reports success.
 */
#include "platform/online/play_games.h"

#include <stdexcept>
#include <string>

namespace orvo::online {

namespace {

// A function-local static is built on first use, so Install works even while other globals are
// still being initialised.
std::shared_ptr<PlayGames>& Slot() {
  static std::shared_ptr<PlayGames> platform;
  return platform;
}

}  // namespace

std::string_view SignInStatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
  }
  return "Unknown";
}

std::string_view SignInInteractivityName(SignInInteractivity interactivity) {
  switch (interactivity) {
    case SignInInteractivity::NoPrompt: return "NoPrompt";
    case SignInInteractivity::CanPromptAlways: return "CanPromptAlways";
    case SignInInteractivity::CanPromptOnce: return "CanPromptOnce";
  }
  return "Unknown";
}

PlayGames::~PlayGames() = default;

// Replaces the previous platform; a null pointer empties the slot.
void PlayGames::Install(std::shared_ptr<PlayGames> platform) { Slot() = std::move(platform); }

// Returns a shared copy, so the caller's platform outlives a later Install. It is null until one
// is installed.
std::shared_ptr<PlayGames> PlayGames::installed() { return Slot(); }

void HeadlessPlayGames::Authenticate(SignInInteractivity interactivity, SignInCallback callback) {
  if (!callback) throw std::invalid_argument("A Play Games sign-in needs a callback");
  Record("Authenticate", {{"interactivity", std::string(SignInInteractivityName(interactivity))}});
  signInRequests_.push_back(interactivity);
  // Set before the callback, so the callback already sees the new state. An unsuccessful outcome
  // does not sign out an earlier user.
  if (outcome_ == SignInStatus::Success) authenticated_ = true;
  callback(outcome_);
}

void HeadlessPlayGames::SignOut() {
  Record("SignOut");
  ++signOutCount_;
  authenticated_ = false;
}

void HeadlessPlayGames::Activate() {
  Record("Activate");
  activated_ = true;
}

// The base behaviour ignores the achievement and answers false; a callback is optional.
void PlayGames::ReportProgress(const std::string& /*achievementId*/, double /*progress*/,
                               std::function<void(bool)> callback) {
  if (callback) callback(false);
}

void HeadlessPlayGames::ReportProgress(const std::string& achievementId, double progress,
                                       std::function<void(bool)> callback) {
  Record("ReportProgress", {{"id", achievementId}, {"progress", progress}});
  // Success depends only on being signed in; the id and progress are recorded without being
  // checked.
  if (callback) callback(authenticated_);
}

void HeadlessPlayGames::EnableDebugLog(bool enabled) {
  Record("EnableDebugLog", {{"enabled", enabled}});
  debugLog_ = enabled;
}

}  // namespace orvo::online
