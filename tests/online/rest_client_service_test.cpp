// The online service's web client: every request carries the token and the application's facts,
// none is made without a token, and the time comes from the service's answer.
#include "online/rest_client_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/game_events.h"
#include "online/logged_in_user_service.h"
#include "platform/log/log.h"
#include "platform/online/web_client.h"

namespace orvo {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

std::string ErrorOf(const Promise<DateTime>& promise) {
  if (promise.State() != PromiseState::Rejected) return "(not rejected)";
  try {
    std::rethrow_exception(promise.Error());
  } catch (const std::exception& e) {
    return e.what();
  }
}

struct Client {
  Client() : client("https://orvo.example/api", web, RestClientApplication{"2.3.1", "com.orvo.quillfen", "Android"}) {}
  // Must stay declared above `client`: members are initialized in declaration order, and the
  // constructor hands `web` to the client.
  std::shared_ptr<online::HeadlessWebClient> web = std::make_shared<online::HeadlessWebClient>();
  RestClientService client;
};

TEST(RestClientService, NoRequestIsMadeBeforeTheTokenCame) {
  Client c;
  const Promise<DateTime> time = c.client.AskForCurrentTime();
  // The missing token reaches the caller as a rejected promise here, whereas `BuildRequest` below
  // throws directly.
  EXPECT_EQ(ErrorOf(time), "Impossible to make a request `/clocks/utc` without user token.");
  EXPECT_TRUE(c.web->calls().empty());
  EXPECT_THROW(c.client.BuildRequest("GET", "/anything"), std::logic_error);
}

TEST(RestClientService, TheTokenIsKeptAnnouncedAndNeverLogged) {
  // Installed before the client is built, so that anything logged during construction is captured
  // too.
  log::CaptureSink capture;
  Client c;
  std::vector<std::string> announced;
  const HandlerId listening = GameEvents::current().RestServiceHasBeenInitialized.Add(
      [&announced](const std::string& token) { announced.push_back(token); });
  c.client.SetUserToken("eyJhbGciOi.secret-part");
  // The handler holds a reference to the local `announced` while the event outlives this test, so
  // it is removed before the test ends.
  GameEvents::current().RestServiceHasBeenInitialized.Remove(listening);
  EXPECT_EQ(announced, std::vector<std::string>{"eyJhbGciOi.secret-part"});
  // The whole list is compared, so one more information line, such as one showing the token, would
  // fail. The length is 10 + 1 + 11 = 22 characters.
  EXPECT_EQ(capture.Texts(log::Level::Information),
            (std::vector<std::string>{"Rest client service initialized with path https://orvo.example/api",
                                      "Rest Client service received user token: length 22"}));
}

TEST(RestClientService, AsksForTheTimeWithTheFourHeaders) {
  Client c;
  c.client.SetUserToken("tok-123");
  c.web->SetResponse("https://orvo.example/api/clocks/utc",
                     {200, R"({"id": "utc", "format": "yyyy-MM-ddTHH:mm:ssK", "datetime": "2026-12-23T12:30:05+02:00"})", ""});
  const Promise<DateTime> time = c.client.AskForCurrentTime();
  // An assertion rather than an expectation, because `Get` below needs a resolved promise.
  ASSERT_EQ(time.State(), PromiseState::Resolved) << ErrorOf(time);
  using namespace std::chrono;
  // The answer says 12:30:05 at offset +02:00, which is 10:30:05 in UTC; ignoring the offset would
  // be two hours out.
  EXPECT_EQ(time.Get(), sys_days{year{2026} / 12 / 23} + hours{10} + minutes{30} + seconds{5});
  ASSERT_EQ(c.web->requests().size(), 1u);
  const online::WebRequest& sent = c.web->requests().front();
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.url, "https://orvo.example/api/clocks/utc");
  // Vectors compare element by element, so the order of the headers is checked as well as their
  // content.
  EXPECT_EQ(sent.headers, (Headers{{"Authorization", "Bearer tok-123"},
                                   {"App-version", "2.3.1"},
                                   {"App-id", "com.orvo.quillfen"},
                                   {"App-platform", "Android"}}));
  // What the stand-in keeps for others to read holds no token.
  EXPECT_EQ(c.web->Described().front(),
            "Send(method: `GET`, url: `https://orvo.example/api/clocks/utc`) {Authorization: `Bearer <redacted>`, "
            "App-version: `2.3.1`, App-id: `com.orvo.quillfen`, App-platform: `Android`}");
}

TEST(RestClientService, AFailedOrUnreadableAnswerRejectsTheTime) {
  struct Case {
    online::WebResponse response;
    std::string error;
  };
  // Each row gets one stage further: the transport, the status, the JSON, the record's shape, the
  // field's type and finally the date text. With status 503 and no error text, the message falls
  // back to the status.
  const std::vector<Case> cases = {
      {{0, "", "connection refused"}, "The time query failed: connection refused"},
      {{503, "", ""}, "The time query failed: status 503"},
      {{200, "<html>", ""}, "The time service's answer is not JSON"},
      {{200, R"(["utc"])", ""}, "The time service's answer is not a ClockUtc record."},
      {{200, R"({"datetime": 5})", ""}, "The time service's answer has a `datetime` that is not a string."},
      {{200, R"({"datetime": "yesterday"})", ""}, "ClockUtc datetime \"yesterday\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Client client;
    client.client.SetUserToken("tok");
    client.web->SetResponse("https://orvo.example/api/clocks/utc", c.response);
    const std::string error = ErrorOf(client.client.AskForCurrentTime());
    // The expected text may be just a part of the message, so it is searched for, not compared
    // whole.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(LoggedInUserService, KeepsTheUserAndAnnouncesItLoggingOnlyTheTokensLength) {
  log::CaptureSink capture;
  LoggedInUserService service;
  std::vector<std::string> announced;
  service.OnSetUserAndToken.Add([&announced](const std::string& user, const std::string& token) {
    announced.push_back(user + "/" + token);
  });
  service.SetUserAndToken("user-7", "token-abcdef");
  EXPECT_EQ(service.UserId(), "user-7");
  EXPECT_EQ(service.UserTokenId(), "token-abcdef");
  EXPECT_EQ(announced, std::vector<std::string>{"user-7/token-abcdef"});
  // `token-abcdef` has 12 characters; the user id is logged in full, the token by length alone.
  EXPECT_EQ(capture.Texts(log::Level::Information),
            std::vector<std::string>{"logged in user service received user id `user-7` and token of length: `12`."});
}

}  // namespace
}  // namespace orvo
