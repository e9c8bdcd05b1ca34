#pragma once
// Cloud games: signing the player in to the platform's games service, and out again. The context
// picks one implementation for the platform the game runs on and initialises it at start-up.
#include <memory>
#include <string_view>

#include "framework/event_list.h"
#include "platform/online/play_games.h"

namespace orvo {

enum class CloudGamesSignInStatus { Success = 0, LoggedOut = 1 };
std::string_view CloudGamesSignInStatusName(CloudGamesSignInStatus status);

enum class CloudGamesSignInInteractivity { CanPromptAlways = 0 };

class ICloudGamesService {
 public:
  virtual ~ICloudGamesService() = default;

  // Raised with the outcome of every sign-in and with LoggedOut on sign-out.
  EventList<CloudGamesSignInStatus> Authenticated;

  virtual bool IsAuthenticated() const = 0;
  virtual void SetIsAuthenticated(bool value) = 0;
  // Translation labels of the two states.
  virtual std::string_view SignedInLabel() const = 0;
  virtual std::string_view SignedOutLabel() const = 0;
  virtual void Authenticate(CloudGamesSignInInteractivity canPromptAlways) = 0;
  virtual void SignOut() = 0;
  virtual void Initialize() = 0;
  virtual bool IsServiceVisible() const = 0;
};

// For platforms without a games service: nothing to show and nothing happens.
class HiddenCloudGamesService final : public ICloudGamesService {
 public:
  bool IsAuthenticated() const override { return authenticated_; }
  void SetIsAuthenticated(bool value) override { authenticated_ = value; }
  std::string_view SignedInLabel() const override { return "label.cloudGames.hidden.signedInLabel"; }
  std::string_view SignedOutLabel() const override { return "label.cloudGames.hidden.signedOutLabel"; }
  void Authenticate(CloudGamesSignInInteractivity) override {}
  void SignOut() override {}
  void Initialize() override {}
  bool IsServiceVisible() const override { return false; }

 private:
  bool authenticated_ = false;
};

// For the authoring editors: every sign-in succeeds, so the widget can be tried without a service.
class MockCloudGamesService final : public ICloudGamesService {
 public:
  bool IsAuthenticated() const override { return authenticated_; }
  void SetIsAuthenticated(bool value) override { authenticated_ = value; }
  std::string_view SignedInLabel() const override { return "label.cloudGames.mock.signedInLabel"; }
  std::string_view SignedOutLabel() const override { return "label.cloudGames.mock.signedOutLabel"; }
  void Authenticate(CloudGamesSignInInteractivity canPromptAlways) override;
  void SignOut() override;
  void Initialize() override;
  bool IsServiceVisible() const override { return true; }

 private:
  bool authenticated_ = false;
};

// Google Play Games on Android devices, through the Play Games platform.
class GooglePlayCloudGamesService final : public ICloudGamesService {
 public:
  // Throws std::invalid_argument for a null platform.
  explicit GooglePlayCloudGamesService(std::shared_ptr<online::PlayGames> platform);
  ~GooglePlayCloudGamesService() override;

  bool IsAuthenticated() const override;
  // The platform alone decides; throws std::logic_error.
  void SetIsAuthenticated(bool value) override;
  std::string_view SignedInLabel() const override { return "label.cloudGames.googlePlayGames.signedInLabel"; }
  std::string_view SignedOutLabel() const override { return "label.cloudGames.googlePlayGames.signedOutLabel"; }
  // Only CanPromptAlways; anything else is std::invalid_argument.
  void Authenticate(CloudGamesSignInInteractivity canPromptAlways) override;
  void SignOut() override;
  // Signs in quietly if it can, prompting the player at most once.
  void Initialize() override;
  bool IsServiceVisible() const override { return true; }

 private:
  // The platform answers while the service lives (the headless one before returning).
  void SignInWith(online::SignInInteractivity interactivity);

  std::shared_ptr<online::PlayGames> platform_;
};

}  // namespace orvo
