// The remote switches of a content folder, "Assets/Resources/Remote Config.json".
#include "fuzz_content.h"
#include "fuzz_target.h"
#include "platform/online/remote_config.h"

ORVO_FUZZ_TARGET(remote_config, "Remote Config.json") {
  using namespace orvo;
  fuzz::WriteContent(online::RemoteConfig::kContentFile, bytes);
  try {
    const online::RemoteConfig config = online::RemoteConfig::Load(fuzz::ContentCopy());
    (void)config.GetInt("fuzz", 0);
  } catch (const online::RemoteConfigError&) {
  }
}
