// The remote configuration stand-in answers every fetch at once with the run's settings, from the
// server when there are any and with the defaults when there are none, or from where it is told.
#include "platform/online/remote_config_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/online/web_client.h"

namespace orvo::online {
namespace {

// A set `told` wins over the settings themselves. Without it, settings that hold something answer
// as Remote, while an empty config and a null pointer both answer as Default. Being told Default
// also withholds the values, so the last case serves an empty string although `some` holds "blue".
TEST(HeadlessRemoteConfigService, AnswersFromWhereTheRunsSettingsSay) {
  RemoteConfig none;
  RemoteConfig some;
  some.Set("testValue", "blue");
  struct Case {
    const RemoteConfig* settings;
    std::optional<ConfigOrigin> told;
    ConfigOrigin origin;
    std::string testValue;  // served
  };
  const std::vector<Case> cases = {
      {&some, std::nullopt, ConfigOrigin::Remote, "blue"},
      {&none, std::nullopt, ConfigOrigin::Default, ""},
      {nullptr, std::nullopt, ConfigOrigin::Default, ""},
      {&some, ConfigOrigin::Cache, ConfigOrigin::Cache, "blue"},
      {&some, ConfigOrigin::Default, ConfigOrigin::Default, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ConfigOriginName(c.origin)));
    // The callable returns a pointer so that a run without settings can return null. It captures
    // `c` by reference, which holds because the service lives only for this pass of the loop.
    HeadlessRemoteConfigService service([&c] { return c.settings; });
    service.AnswerFrom(c.told);
    std::vector<ConfigResponse> answers;
    // Listen before fetching: the answer arrives inside FetchConfigs, and the size check right
    // after it relies on that.
    service.fetchCompleted.Add([&answers](const ConfigResponse& response) { answers.push_back(response); });
    service.FetchConfigs({{"sceneName", "Hall"}}, {{"build", std::int64_t{7}}});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].requestOrigin, c.origin);
    EXPECT_EQ(answers[0].settings.GetString("testValue", ""), c.testValue);
    // The first group of attributes is printed in parentheses and the second in braces, with the
    // number in backquotes too.
    EXPECT_EQ(service.Described(), std::vector<std::string>{"FetchConfigs(sceneName: `Hall`) {build: `7`}"});
  }
}

TEST(HeadlessWebClient, AnswersWhatItWasToldAndAnythingElseWithNotFound) {
  HeadlessWebClient web;
  web.SetResponse("https://a.example/x", {200, "fine", ""});
  std::vector<int> statuses;
  // The header's value is a single word with no scheme before it, so the whole value has to be
  // redacted.
  web.Send({"GET", "https://a.example/x", {{"Authorization", "secret-without-scheme"}}},
           [&statuses](const WebResponse& r) { statuses.push_back(r.status); });
  // No response was set for this address, so 404 comes back. With no headers the description ends
  // without a braces group.
  web.Send({"POST", "https://a.example/y", {}}, [&statuses](const WebResponse& r) { statuses.push_back(r.status); });
  EXPECT_EQ(statuses, (std::vector<int>{200, 404}));
  EXPECT_EQ(web.Described(), (std::vector<std::string>{
                                 "Send(method: `GET`, url: `https://a.example/x`) {Authorization: `<redacted>`}",
                                 "Send(method: `POST`, url: `https://a.example/y`)"}));
}

}  // namespace
}  // namespace orvo::online
