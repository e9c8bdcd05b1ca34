#pragma once
// The online service's REST client over the web: it asks the service for the current time on the
// signed-in user's behalf. The game's context binds the local client instead (services/
// rest_client_service.h), which answers from the device clock; this one is for builds that talk
// to the service.
//
// Every request is the base path followed by the request's path, with exactly these headers:
// "Authorization" = "Bearer <token>", "App-version", "App-id" and "App-platform". Without a token
// no request is built: the query fails with "Impossible to make a request `<path>` without user
// token." and nothing is sent.
#include <memory>
#include <string>
#include <string_view>

#include "platform/online/web_client.h"
#include "services/rest_client_service.h"

namespace orvo {

// What the client tells the service about the application.
struct RestClientApplication {
  std::string version;
  std::string identifier;
  std::string platform;
};

class RestClientService final : public IRestClientService {
 public:
  static constexpr std::string_view CURRENT_TIME_PATH = "/clocks/utc";

  // Logs "Rest client service initialized with path <basePath>". A null client is
  // std::invalid_argument.
  RestClientService(std::string basePath, std::shared_ptr<online::IWebClient> web, RestClientApplication application);

  // Logs "Rest Client service received user token: length <n>" (never the token), keeps the
  // token, then raises RestServiceHasBeenInitialized with it.
  void SetUserToken(const std::string& userToken) override;
  // GET <base>/clocks/utc, read as a ClockUtc record; resolves with its `datetime`. A failed
  // request, a body that is not that record and a date it cannot read reject the promise with
  // what went wrong; so does a query before the token came, which sends nothing.
  Promise<DateTime> AskForCurrentTime() override;

  // The request for `path` as it would be sent; throws std::logic_error without a token.
  online::WebRequest BuildRequest(std::string method, std::string_view path) const;

 private:
  std::string basePath_;
  std::shared_ptr<online::IWebClient> web_;
  RestClientApplication application_;
  std::string userToken_;
};

}  // namespace orvo
