#pragma once
// The pager's page of one hint: its translated text and its picture, each shown only when the
// hint has one. Showing a hint logs it and reports "USER_OPENED_HINT".
#include <string>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "dialogue/pager_page.h"

namespace orvo {

class Hint;
class ITranslationService;

class PagerHintPageView final : public mediation::View, public IPagerView {
 public:
  explicit PagerHintPageView(engine::GameObject& owner) : View(owner) {}
  std::string_view TypeName() const override { return "PagerHintPageView"; }

  // Injected by the mediator (a test may set it).
  ITranslationService* Translation = nullptr;
  engine::Handle<engine::GameObject> hintPage;
  engine::Handle<engine::RichText> text;
  engine::Handle<engine::Image> image;
  const Hint* currentHint = nullptr;

  // The hint's title label; blank without a hint.
  std::string Title() const override;
  void MoveUp() override {}
  void MoveDown() override {}
  void Disable() override;
  void Enable() override;

  void Init(const Hint* hint);
  void SetDispatcher(mediation::DispatcherLink dispatcher) { dispatcher_ = std::move(dispatcher); }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  mediation::DispatcherLink dispatcher_;
};

class PagerHintPageMediator final : public mediation::MediatorOf<PagerHintPageView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
};

}  // namespace orvo
