#pragma once
// Starts the Kochava attribution tracker when its view comes, with this game's Kochava id for the
// platform it runs on and the tracker's most detailed log level. Without an id for the platform
// the tracker is not started.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/application.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class OtherGameMetadata;
struct OnlineServices;

// The game's Kochava id on iOS and Android; on any other platform none, with the warning
// "Platform `<name>` not supported when getting kochava guid.".
std::optional<std::string> GetKochavaGuid(const OtherGameMetadata& game, engine::RuntimePlatform platform);

class KochavaView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "KochavaView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

class KochavaMediator : public mediation::MediatorOf<KochavaView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

 private:
  std::shared_ptr<OnlineServices> services_;
  engine::Application* application_ = nullptr;
};

}  // namespace orvo
