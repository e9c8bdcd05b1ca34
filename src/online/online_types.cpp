/*
 * Ties the content names of the online components to their C++ classes in the given registry,
 * which must be done before content that uses those names is loaded.
 */
#include "online/online_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "online/amplitude_starter.h"
#include "online/analytics_mediator.h"
#include "online/app_metrica_analytics_mediator.h"
#include "online/cloud_games_widget.h"
#include "online/crash_report_handler.h"
#include "online/firebase_auth_mediator.h"
#include "online/kochava_mediator.h"
#include "online/remote_config_mediator.h"

namespace orvo {

// The string is the name content refers to, so renaming a class leaves content working as long as
// its string stays.
void RegisterOnlineTypes(content::TypeRegistry& registry) {
  registry.Component<AnalyticsView>("AnalyticsView");
  registry.Component<AppMetricaAnalyticsView>("AppMetricaAnalyticsView");
  registry.Component<RemoteConfigView>("RemoteConfigView");
  registry.Component<FirebaseAuthView>("FirebaseAuthView");
  registry.Component<KochavaView>("KochavaView");
  registry.Component<CrashReportHandler>("CrashReportHandler");
  registry.Component<AmplitudeStarter>("AmplitudeStarter");
  // The one component here with a field reader; the others are registered by name alone. The
  // reader copies the named content fields into the view's members, so a field added to the view
  // stays unread until it gets a line here.
  registry.Component<CloudGamesWidgetView>("CloudGamesWidgetView", [](CloudGamesWidgetView& v, content::FieldReader& r) {
    r.Read("cloudGamesSignedOut", v.cloudGamesSignedOut);
    r.Read("cloudGamesSignedIn", v.cloudGamesSignedIn);
    r.Read("signedOutLabel", v.signedOutLabel);
    r.Read("signedInLabel", v.signedInLabel);
    r.Read("signInButtonLabel", v.signInButtonLabel);
    r.Read("signOutButtonLabel", v.signOutButtonLabel);
  });
}

}  // namespace orvo
