#pragma once
// Who is signed in to the online service: the user id and the token that sign-in handed on, for
// the parts of the game that talk to the service on the user's behalf.
#include <string>

#include "framework/event_list.h"

namespace orvo {

class ILoggedInUserService {
 public:
  virtual ~ILoggedInUserService() = default;

  virtual void SetUserAndToken(const std::string& userUserId, const std::string& userToken) = 0;
  // Raised with the user id and the token each time they are set.
  EventList<const std::string&, const std::string&> OnSetUserAndToken;
  // Empty until set.
  virtual const std::string& UserId() const = 0;
  virtual const std::string& UserTokenId() const = 0;
};

// Logs "logged in user service received user id `<id>` and token of length: `<length>`." (the
// token itself is never logged), stores both, then raises OnSetUserAndToken.
class LoggedInUserService final : public ILoggedInUserService {
 public:
  void SetUserAndToken(const std::string& userUserId, const std::string& userToken) override;
  const std::string& UserId() const override { return userId_; }
  const std::string& UserTokenId() const override { return userToken_; }

 private:
  std::string userId_;
  std::string userToken_;
};

}  // namespace orvo
