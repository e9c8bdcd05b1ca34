#pragma once
// An in-memory copy of a group of objects — positions, rotations, active flags and sprite alphas —
// and, when asked, of the current story variables, that a reaction can put back later. Taken on
// request, and once half a second (of game time) after its object starts, in the scene then on
// top; never saved.
//
// The timer and the game state come from their services' Instance each time a scene has opened,
// since a snapshot is a plain component outside the injection.
#include <string>
#include <string_view>
#include <vector>

#include "framework/event_list.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "state/variables.h"

namespace orvo {

namespace engine {
class GameObject;
}  // namespace engine

class AllLevelsVariables;
class IGameStateParts;
class ITimerService;

struct SceneObjectSnapshot {
  engine::Handle<engine::GameObject> gameObject;
  engine::Vector3 position;
  engine::Quaternion rotation;
  // Only kept for an object with a sprite renderer.
  float spriteAlpha = 1;
  bool activeSelf = true;
};

class Snapshot : public engine::Component {
 public:
  // Listens for scenes opening on the game's event hub from now until it is destroyed.
  explicit Snapshot(engine::GameObject& owner);
  ~Snapshot() override;
  std::string_view TypeName() const override { return "Snapshot"; }

  std::string description;
  // Taken from TimerService::Instance() and IGameStateParts::Instance().
  ITimerService* timerService = nullptr;
  IGameStateParts* gameStateService = nullptr;
  std::vector<SceneObjectSnapshot> savedSceneObjectSnapshots;
  std::vector<VariableState> savedVariables;
  // The catalogue the story variables are restored against.
  const AllLevelsVariables* allLevelsVariables = nullptr;
  bool takeSnapShotOnInit = true;
  bool takeSceneObjectsSnapshot = true;
  bool includeAllChildren = true;
  bool takeVariablesSnapshot = false;

  // The objects: this one alone, or with includeAllChildren it and all its descendants, inactive
  // ones too (depth first, in child order). An object whose RememberSceneObjectView has not put
  // its state back yet is OrvoEngineException "Snapshot is taken on not initialized remember.".
  // The variables: a copy of each stored state of the current story, in order.
  void TakeSnapshot();
  // Puts back what each part holds: every recorded object that still exists gets its active flag,
  // position and rotation (and, with restoreAlpha, its sprite's alpha at once); with nothing
  // recorded the error "RestorePositionsFromSnapShot - there are no objects to restore position
  // for. Was snapshot taken? Are these objects enabled?" is logged. The story variables start
  // empty against allLevelsVariables and each kept state is set again.
  void Restore(bool restoreAlpha);
  // Authoring check: ValidateException "All levels variables must be set." when the variables are
  // to be kept and no catalogue is set.
  void Validate() const;

 protected:
  // Schedules the first take in the context of the playable scene on top. Without a timer
  // service or a scene controller it is OrvoEngineException naming the object.
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void TakeInstances();
  IGameStateParts& GameState() const;

  HandlerId afterSceneOpen_{};
};

}  // namespace orvo
