#pragma once
// The two full-screen faders reactions fade the screen with: the colour fader and the image fader.
// The persistent scene's FadeView names them; its mediator hands them to the service when it
// registers. A fader's object may go (its scene unloads): the service then answers null.
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "scenes/fader.h"

namespace orvo {

class IFadeService {
 public:
  virtual ~IFadeService() = default;
  virtual Fader* ColorFader() const = 0;
  virtual void SetColorFader(Fader* fader) = 0;
  virtual Fader* ImageFader() const = 0;
  virtual void SetImageFader(Fader* fader) = 0;
};

class FadeService final : public IFadeService {
 public:
  Fader* ColorFader() const override { return colorFader_.Get(); }
  void SetColorFader(Fader* fader) override { colorFader_ = engine::Handle<Fader>(fader); }
  Fader* ImageFader() const override { return imageFader_.Get(); }
  void SetImageFader(Fader* fader) override { imageFader_ = engine::Handle<Fader>(fader); }

 private:
  engine::Handle<Fader> colorFader_;
  engine::Handle<Fader> imageFader_;
};

class FadeView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "FadeView"; }

  engine::Handle<Fader> colorFader;
  engine::Handle<Fader> imageFader;

 protected:
  bool WantsUpdate() const override { return false; }
};

class FadeMediator final : public mediation::MediatorOf<FadeView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

 private:
  IFadeService* fadeService_ = nullptr;
};

}  // namespace orvo
