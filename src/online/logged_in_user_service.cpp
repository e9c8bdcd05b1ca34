/*
 * Keeps the latest user id and token and announces them to listeners.
 */
#include "online/logged_in_user_service.h"

#include <fmt/format.h>

#include "platform/log/log.h"

namespace orvo {

void LoggedInUserService::SetUserAndToken(const std::string& userUserId, const std::string& userToken) {
  log::Info(fmt::format("logged in user service received user id `{0}` and token of length: `{1}`.", userUserId,
                        userToken.size()));
  // Both are stored before the event is raised, so a listener that reads UserId or UserTokenId
  // gets the new values.
  userId_ = userUserId;
  userToken_ = userToken;
  OnSetUserAndToken.Raise(userId_, userToken_);
}

}  // namespace orvo
