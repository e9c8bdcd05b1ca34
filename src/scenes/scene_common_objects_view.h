#pragma once
// Sits on the object that groups a scene's shared objects and declares the scene's kind; the kind
// detection looks at it before anything else.
#include <string_view>

#include "framework/event_types.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "scenes/scene_kind.h"

namespace orvo {

class SceneCommonObjectsView : public mediation::View, public ISceneKindDeclaration {
 public:
  using View::View;
  std::string_view TypeName() const override { return "SceneCommonObjectsView"; }

  SceneKindRule KindRule() const override { return SceneKindRule::CommonObjectsView; }
  SceneType DeclaredSceneType() const override { return sceneType; }

  // Content always names it; a view made in code declares nothing it was not told.
  SceneType sceneType = SceneType::Unknown;

 protected:
  bool WantsUpdate() const override { return false; }
};

// Holds its view, so that the scene's shared objects can be reached through the mediation
// framework like every other view's.
class SceneCommonObjectsMediator : public mediation::MediatorOf<SceneCommonObjectsView> {};

}  // namespace orvo
