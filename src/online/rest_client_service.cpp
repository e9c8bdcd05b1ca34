/*
 * Builds authorized requests to the online service and turns its clock answer into a promise of a
 * date. SetUserToken must come first, since BuildRequest refuses to work without a token.
 * AskForCurrentTime sends the request through the web client, and the response passes through
 * ReadClockUtc and the date parser. Failures on that path end as a rejected promise, not as an
 * exception to the caller.
 */
#include "online/rest_client_service.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/game_events.h"
#include "platform/engine/json_text.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

// The error a failed time query is rejected with.
class RestRequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ClockUtc ReadClockUtc(const std::string& body) {
  nlohmann::json json;
  try {
    json = engine::ParseJsonText<nlohmann::json>(body);
  } catch (const engine::JsonTextError& e) {
    throw RestRequestError(std::string("The time service's answer is not JSON: ") + e.what());
  }
  // Without this check an array such as `[1]` would pass as a record with no fields.
  if (!json.is_object()) throw RestRequestError("The time service's answer is not a ClockUtc record.");
  ClockUtc clock;
  // Pairs each field name with the member it fills. A missing field leaves its member as ClockUtc
  // starts it; a field of another type, such as a numeric `id`, fails the whole answer.
  for (auto [field, into] : {std::pair{"id", &clock.id}, {"format", &clock.format}, {"datetime", &clock.datetime}}) {
    const auto it = json.find(field);
    if (it == json.end()) continue;
    if (!it->is_string())
      throw RestRequestError(fmt::format("The time service's answer has a `{}` that is not a string.", field));
    *into = it->get<std::string>();
  }
  return clock;
}

}  // namespace

RestClientService::RestClientService(std::string basePath, std::shared_ptr<online::IWebClient> web,
                                     RestClientApplication application)
    : basePath_(std::move(basePath)), web_(std::move(web)), application_(std::move(application)) {
  // Tests the member, because the parameter `web` has already been moved from.
  if (!web_) throw std::invalid_argument("The REST client needs a web client to send its requests with");
  log::Info("Rest client service initialized with path " + basePath_);
}

void RestClientService::SetUserToken(const std::string& userToken) {
  log::Info(fmt::format("Rest Client service received user token: length {0}", userToken.size()));
  userToken_ = userToken;
  // Raised after the token is stored, so a listener can send a query straight away.
  GameEvents::current().RestServiceHasBeenInitializedEvent(userToken_);
}

online::WebRequest RestClientService::BuildRequest(std::string method, std::string_view path) const {
  if (userToken_.empty())
    throw std::logic_error("Impossible to make a request `" + std::string(path) + "` without user token.");
  online::WebRequest request;
  request.method = std::move(method);
  // Plain concatenation: a base path ending in a slash would give a double slash before
  // "clocks/utc".
  request.url = basePath_ + std::string(path);
  request.headers = {{"Authorization", "Bearer " + userToken_},
                     {"App-version", application_.version},
                     {"App-id", application_.identifier},
                     {"App-platform", application_.platform}};
  return request;
}

Promise<DateTime> RestClientService::AskForCurrentTime() {
  online::WebRequest request;
  try {
    request = BuildRequest("GET", CURRENT_TIME_PATH);
  } catch (const std::logic_error&) {
    return Promise<DateTime>::Rejected(std::current_exception());
  }
  Promise<DateTime> answer;
  // The callback holds its own copy of the promise and not `this`, so an answer may arrive after
  // the client is gone.
  web_->Send(request, [answer](const online::WebResponse& response) mutable {
    try {
      // The transport's error text is preferred; when it is empty, status 503 gives "The time
      // query failed: status 503".
      if (!response.succeeded())
        throw RestRequestError(fmt::format("The time query failed: {}",
                                           response.error.empty() ? "status " + std::to_string(response.status)
                                                                  : response.error));
      answer.TryResolve(ParseClockUtcDateTime(ReadClockUtc(response.body).datetime));
    } catch (const std::exception&) {
      answer.TryReject(std::current_exception());
    }
  });
  return answer;
}

}  // namespace orvo
