#pragma once
// Our stand-in for the Play Games SDK: the few calls the cloud-games service makes. No Play Games
// exists on the machines the engine runs on, so the only implementation is a headless one whose
// sign-in outcome is set by whoever runs the game (tests, the runner).
//
// Like the SDK's platform instance it is process-wide: the runner installs the one the game
// should see; with none installed the game makes a headless one with the default outcome.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/online/outside_call.h"

namespace orvo::online {

// The outcomes a sign-in reports.
enum class SignInStatus { Success, InternalError, Canceled };
// The enumerator's own identifier, e.g. "Canceled".
std::string_view SignInStatusName(SignInStatus status);

// How much a sign-in may ask of the player.
enum class SignInInteractivity { NoPrompt, CanPromptAlways, CanPromptOnce };
std::string_view SignInInteractivityName(SignInInteractivity interactivity);

class PlayGames {
 public:
  using SignInCallback = std::function<void(SignInStatus)>;

  virtual ~PlayGames();

  // Calls back exactly once with the outcome. An empty callback is std::invalid_argument.
  virtual void Authenticate(SignInInteractivity interactivity, SignInCallback callback) = 0;
  virtual void SignOut() = 0;
  virtual bool IsAuthenticated() const = 0;
  // Makes this the game's active social platform.
  virtual void Activate() = 0;
  virtual void EnableDebugLog(bool enabled) = 0;
  // Reports an achievement's progress (100: unlocked); calls back once with whether the service
  // took it. Base: a platform without achievements answers false.
  virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback);

  // The process-wide platform; null clears it.
  static void Install(std::shared_ptr<PlayGames> platform);
  // Null when nothing is installed.
  static std::shared_ptr<PlayGames> installed();
};

// Answers every sign-in at once with the outcome it was given (Canceled until told otherwise: the
// player of a headless run never signs in). A successful sign-in makes it authenticated until
// SignOut. Records "Authenticate" (interactivity), "SignOut", "Activate" and "EnableDebugLog"
// (enabled).
class HeadlessPlayGames final : public PlayGames, public CallRecorder {
 public:
  void Authenticate(SignInInteractivity interactivity, SignInCallback callback) override;
  void SignOut() override;
  bool IsAuthenticated() const override { return authenticated_; }
  void Activate() override;
  void EnableDebugLog(bool enabled) override;
  // Recorded as "ReportProgress" (id, progress); taken while signed in.
  void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback) override;

  void SetOutcome(SignInStatus outcome) { outcome_ = outcome; }
  SignInStatus outcome() const { return outcome_; }

  // What the game asked, in order.
  const std::vector<SignInInteractivity>& signInRequests() const { return signInRequests_; }
  int signOutCount() const { return signOutCount_; }
  bool activated() const { return activated_; }
  bool debugLogEnabled() const { return debugLog_; }

 private:
  SignInStatus outcome_ = SignInStatus::Canceled;
  std::vector<SignInInteractivity> signInRequests_;
  int signOutCount_ = 0;
  bool authenticated_ = false;
  bool activated_ = false;
  bool debugLog_ = false;
};

}  // namespace orvo::online
