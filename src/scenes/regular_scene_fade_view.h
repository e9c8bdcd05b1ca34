#pragma once
// Marks the full-screen image that the scene controller fades main scenes with; the fade itself
// is the controller's, so neither the view nor its mediator does anything.
#include <string_view>

#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class RegularSceneFadeView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "RegularSceneFadeView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

class RegularSceneFadeMediator final : public mediation::MediatorOf<RegularSceneFadeView> {};

}  // namespace orvo
