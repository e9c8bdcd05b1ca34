/*
 * Picks the app id for the running platform and combines it with the API key and project id that
 * both platforms share.
 */
#include "online/firebase_app_options.h"

#include <fmt/format.h>

#include "framework/exceptions.h"

namespace orvo {

online::Secret FirebaseAppId(const FirebaseAppCredentials& credentials, engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::IPhonePlayer: return online::Secret(credentials.iOSAppId);
    case engine::RuntimePlatform::Android: return online::Secret(credentials.androidAppId);
    // Any platform but iPhone and Android throws, so the options are never built with an id of the
    // wrong platform.
    default: throw GameLogicException(fmt::format("Platform {0} not handled.", engine::PlatformName(platform)));
  }
}

online::FirebaseAppOptions FirebaseAppOptionsFor(const FirebaseAppCredentials& credentials,
                                                 engine::RuntimePlatform platform) {
  return {FirebaseAppId(credentials, platform), online::Secret(credentials.ApiKey), online::Secret(credentials.ProjectId)};
}

}  // namespace orvo
