#pragma once
// Our stand-in for the HTTP client the online service's REST client sends its requests with.
// Nothing leaves these machines: the headless client answers each request at once with the
// response it was given for the request's address, and records every request.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/online/outside_call.h"

namespace orvo::online {

struct WebRequest {
  std::string method;
  std::string url;
  // In the order they were set; a name appears once.
  std::vector<std::pair<std::string, std::string>> headers;
};

struct WebResponse {
  // The HTTP status; 0 when no answer came at all (then `error` says why).
  int status = 0;
  std::string body;
  std::string error;

  bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

class IWebClient {
 public:
  using ResponseCallback = std::function<void(const WebResponse&)>;
  virtual ~IWebClient() = default;
  // Calls back exactly once. An empty callback is std::invalid_argument.
  virtual void Send(const WebRequest& request, ResponseCallback done) = 0;
};

// Answers a request with what it was told to answer for its address, and anything else with
// "404". Records "Send" (method, url) with the headers as its parameters; the "Authorization"
// header is recorded as its scheme followed by "<redacted>", since it carries the user's token.
class HeadlessWebClient final : public IWebClient, public CallRecorder {
 public:
  void Send(const WebRequest& request, ResponseCallback done) override;

  void SetResponse(std::string url, WebResponse response) { responses_[std::move(url)] = std::move(response); }
  // What the game sent, in order, headers as they were.
  const std::vector<WebRequest>& requests() const { return requests_; }

 private:
  std::map<std::string, WebResponse> responses_;
  std::vector<WebRequest> requests_;
};

}  // namespace orvo::online
