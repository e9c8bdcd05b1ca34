#pragma once
// The game state's copy of the remote configuration's last answer from the server, which the
// remote configuration mediator stores there. The game state service offers it once the save file
// is built (it then extends this interface); until then the run's session state holds it.
#include <optional>

#include "platform/online/remote_config_service.h"

namespace orvo {

class ILastConfigResponse {
 public:
  virtual ~ILastConfigResponse() = default;
  // None until a fetch was answered by the server.
  virtual const std::optional<online::ConfigResponse>& LastConfigResponse() const = 0;
  virtual void SetLastConfigResponse(online::ConfigResponse response) = 0;
};

}  // namespace orvo
