#pragma once
// A view placed in a scene that holds one reaction collection, so that operations of several
// objects can run the same reactions. Its mediator has nothing to do.
#include <string_view>

#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class ReactionCollection;

class ReactionView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "ReactionView"; }

  ReactionCollection* reactionCollection = nullptr;

 protected:
  bool WantsUpdate() const override { return false; }
};

class ReactionMediator : public mediation::MediatorOf<ReactionView> {};

}  // namespace orvo
