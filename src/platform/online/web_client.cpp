/*
 * Answers requests from a table keyed by the exact URL, whatever the method, and keeps each
 * request both recorded with its credential hidden and whole.
 */
#include "platform/online/web_client.h"

#include <stdexcept>

#include "platform/online/secret.h"

namespace orvo::online {

namespace {

// "Bearer abc" becomes "Bearer <redacted>"; without a space the whole value is replaced.
std::string Recorded(const std::string& name, const std::string& value) {
  if (name != "Authorization") return value;
  const std::size_t space = value.find(' ');
  const std::string scheme = space == std::string::npos ? std::string() : value.substr(0, space + 1);
  return scheme + std::string(Secret::REDACTED);
}

}  // namespace

void HeadlessWebClient::Send(const WebRequest& request, ResponseCallback done) {
  if (!done) throw std::invalid_argument("A web request needs a callback");
  Parameters headers;
  for (const auto& [name, value] : request.headers) headers.Set(name, Recorded(name, value));
  Record("Send", {{"method", request.method}, {"url", request.url}}, headers);
  // Stored before the callback runs, so the callback already finds it in requests().
  requests_.push_back(request);
  const auto it = responses_.find(request.url);
  done(it != responses_.end() ? it->second : WebResponse{404, "", ""});
}

}  // namespace orvo::online
