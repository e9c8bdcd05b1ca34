#pragma once
// The build's Firebase credentials, from the settings, in the form the sign-in service takes: as
// credentials, which print as "<redacted>" wherever they might be logged.
#include "framework/settings/game_settings.h"
#include "platform/engine/application.h"
#include "platform/online/firebase_auth.h"
#include "platform/online/secret.h"

namespace orvo {

// The iOS app id on iOS, the Android one on Android; any other platform is a GameLogicException
// "Platform <name> not handled.".
online::Secret FirebaseAppId(const FirebaseAppCredentials& credentials, engine::RuntimePlatform platform);
online::FirebaseAppOptions FirebaseAppOptionsFor(const FirebaseAppCredentials& credentials,
                                                 engine::RuntimePlatform platform);

}  // namespace orvo
