#pragma once
// Our stand-in for the remote configuration service's fetch: the game asks for its settings with
// attributes of the player and of the game, and is told when the answer is there and where it came
// from (the server, the cache of an earlier session, or the defaults built into the game).
//
// The settings a headless run is served are the run's own (RemoteConfig::Current: the content's
// file and the runner's overrides); nothing is asked of any server.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/online/outside_call.h"
#include "platform/online/parameters.h"
#include "platform/online/remote_config.h"

namespace orvo::online {

enum class ConfigOrigin { Default, Cache, Remote };
std::string_view ConfigOriginName(ConfigOrigin origin);

// The answer to one fetch.
struct ConfigResponse {
  ConfigOrigin requestOrigin = ConfigOrigin::Default;
  // The settings as served.
  RemoteConfig settings;
};

class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;

  // Raised with the answer of every fetch.
  engine::Event<const ConfigResponse&> fetchCompleted;

  virtual void FetchConfigs(const Parameters& userAttributes, const Parameters& appAttributes) = 0;
};

// Answers every fetch at once: from the server (Remote) when the run has remote settings, with the
// defaults (Default, no settings) when it has none, unless told which origin to answer from.
// Records "FetchConfigs" (the user attributes; the game's attributes as its parameters).
class HeadlessRemoteConfigService final : public IRemoteConfigService, public CallRecorder {
 public:
  // `settings` gives what a fetch is served (null: nothing); by default the running game's.
  explicit HeadlessRemoteConfigService(std::function<const RemoteConfig*()> settings = &RemoteConfig::Current);

  void FetchConfigs(const Parameters& userAttributes, const Parameters& appAttributes) override;

  // From now on every answer comes from there (a cached answer holds the run's settings, as the
  // session before would have left them); none goes back to the rule above.
  void AnswerFrom(std::optional<ConfigOrigin> origin) { origin_ = origin; }

 private:
  std::function<const RemoteConfig*()> settings_;
  std::optional<ConfigOrigin> origin_;
};

}  // namespace orvo::online
