#pragma once
// Telling a scene's kind from its content. A scene declares its kind through its shared-objects
// view or its zoom background; otherwise a few components and object names give it away.
//
// The game components the rules look for belong to several subsystems (the zoom background, the
// main-menu canvas, the pager, the pause buttons), which sit above this one. Rather than naming
// their classes, the rules find them through ISceneKindDeclaration: each such component implements
// it and says which rule it answers to. The order in which the rules apply stays fixed here.
#include <vector>

#include "framework/event_types.h"

namespace orvo {

namespace engine {
class Scene;
}

// The rules of FigureOutSceneType that a component answers to, with the class that does.
enum class SceneKindRule {
  CommonObjectsView,  // SceneCommonObjectsView: declares its authored sceneType
  ZoomBackground,     // ZoomBackgroundController: declares its authored sceneType
  MainMenuCanvas,     // InitializeMainMenuCanvasView: the scene is the MainMenu
  Pager,              // PagerView: the scene is the Pager
  PauseButtons,       // PauseButtonsController: the scene is the PauseScreen
};

// Implemented by components only (the rules read their objects).
class ISceneKindDeclaration {
 public:
  virtual ~ISceneKindDeclaration() = default;
  virtual SceneKindRule KindRule() const = 0;
  // The kind the scene has when this component decides it. The components that only mark a kind
  // keep the default, their rule's kind; the declaring ones return their authored field.
  virtual SceneType DeclaredSceneType() const;
};

// The kind a scene has when a component of this rule is its first declaration; Unknown for the
// rules whose components declare a kind of their own.
SceneType KindOfRule(SceneKindRule rule);

// Every component of the scene that answers to `rule`, active or not, in the order
// SceneExtensions::GetAllOfType finds them.
std::vector<const ISceneKindDeclaration*> FindSceneKindDeclarations(const engine::Scene& scene, SceneKindRule rule);

// The first rule that applies:
//   1. a SceneCommonObjectsView declares it (with a warning when there are several; the first wins);
//   2. a ZoomBackgroundController declares it (likewise);
//   3. the scene holds a video player: Cutscene;
//   4. an InitializeMainMenuCanvasView: MainMenu;
//   5. a PagerView: Pager;
//   6. a PauseButtonsController, or "Pause_game" in the scene's path: PauseScreen;
//   7. a root object named "Regular Scene Common Objects": Regular;
//   8. a root object named "Player": Regular;
//   9. otherwise Unknown.
// Components on inactive objects count.
SceneType FigureOutSceneType(const engine::Scene& scene);

}  // namespace orvo
