/*
 * Passes the faders named by FadeView to the shared IFadeService; Inject must run before
 * OnRegister, which uses the service pointer.
 */
#include "scenes/fade_service.h"

#include "platform/mediation/injector.h"

namespace orvo {

void FadeMediator::Inject(mediation::Injector& injector) { fadeService_ = &injector.Get<IFadeService>(); }

void FadeMediator::OnRegister() {
  fadeService_->SetColorFader(view().colorFader.Get());
  fadeService_->SetImageFader(view().imageFader.Get());
}

}  // namespace orvo
