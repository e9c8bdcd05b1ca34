/*
 * Looks up the game's tracker id for the running platform and, if there is a usable one,
 * configures and starts the tracker with it. OnRegister does the work once Inject has supplied the
 * services and the application.
 */
#include "online/kochava_mediator.h"

#include <fmt/format.h>

#include "framework/settings/game_settings.h"
#include "online/online_services.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "platform/online/secret.h"
#include "scenes/chapter.h"
#include "services/utf8_text.h"

namespace orvo {

std::optional<std::string> GetKochavaGuid(const OtherGameMetadata& game, engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::IPhonePlayer: return game.kochavaAppleId;
    case engine::RuntimePlatform::Android: return game.kochavaAndroidId;
    // The warning comes from this branch alone; a blank id on iOS or Android ends OnRegister
    // silently.
    default:
      log::Warning(fmt::format("Platform `{0}` not supported when getting kochava guid.", engine::PlatformName(platform)));
      return std::nullopt;
  }
}

void KochavaMediator::Inject(mediation::Injector& injector) {
  services_ = injector.GetShared<OnlineServices>();
  application_ = &injector.Get<engine::Application>();
}

void KochavaMediator::OnRegister() {
  const GameSettings& settings = GameSettings::InstanceOrThrow();
  // A game that is not described in its settings has no id to be attributed by.
  if (!settings.currentGame) return;
  const std::optional<std::string> guid = GetKochavaGuid(*settings.currentGame, application_->platform());
  // A blank id, such as one of spaces, counts as no id, so the tracker is never configured with
  // it.
  if (!guid || utf8text::IsBlank(*guid)) return;
  // Configure comes first, so that Initialize starts a tracker that already has its id and log
  // level.
  services_->kochava->Configure(online::Secret(*guid), online::KochavaLogLevel::Trace);
  services_->kochava->Initialize();
}

}  // namespace orvo
