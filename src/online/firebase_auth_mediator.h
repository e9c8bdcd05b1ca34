#pragma once
// Anonymous sign-in to the online service through Firebase Authentication, when the view comes:
// it makes the app "Auth" from the build's credentials, follows the changes of user, and signs in
// anonymously. Each new user's token is requested, and passed on one frame after it arrives, once:
// the user id and token to the logged-in-user service, the token to the online client.
//
// Sign-in that cannot happen (no credentials in the settings, a platform the credentials do not
// cover) or that fails is logged, and the game goes on without a signed-in user.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "platform/online/firebase_auth.h"

namespace orvo {

namespace engine {
class Application;
}  // namespace engine

class ILoggedInUserService;
class IRestClientService;
struct OnlineServices;

class FirebaseAuthView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "FirebaseAuthView"; }

  // Replaces the per-frame callback; an empty one stops it.
  void SetFrameCallback(std::function<void()> callback) { frame_ = std::move(callback); }

 protected:
  void Update() override {
    if (frame_) frame_();
  }

 private:
  std::function<void()> frame_;
};

class FirebaseAuthMediator : public mediation::MediatorOf<FirebaseAuthView> {
 public:
  static constexpr std::string_view APP_NAME = "Auth";

  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void OnRemove() override;

  // The user signed in now, and the token not yet passed on (empty once it was).
  const std::optional<online::FirebaseUser>& user() const { return user_; }
  bool notified() const { return notified_; }

 private:
  void OnStateChanged();
  void OnSignedIn(const online::SignInResult& result);
  void PassTokenOn();

  std::shared_ptr<ILoggedInUserService> loggedInUserService_;
  std::shared_ptr<IRestClientService> restClientService_;
  std::shared_ptr<OnlineServices> services_;
  engine::Application* application_ = nullptr;
  std::shared_ptr<online::IFirebaseAuth> auth_;
  std::optional<std::uint64_t> stateChanged_;
  std::optional<online::FirebaseUser> user_;
  std::string userToken_;
  bool notified_ = false;
  // Answers that come after the mediator went find this gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvo
