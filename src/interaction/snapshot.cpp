/*
 * Records the state of objects and story variables in two vectors on the component and writes it
 * back on request. The constructor and every opened scene refresh the service pointers, Start
 * books a delayed first take, and TakeSnapshot fills the vectors that Restore reads. A new take
 * clears what it records again, so there is no history to step back through. The take flags are
 * read at restore as well, so changing one between the two calls changes which part is put back.
 */
#include "interaction/snapshot.h"

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "scenes/scene_controller.h"
#include "services/timer_service.h"
#include "state/game_state_parts.h"
#include "state/remember_view.h"
#include "state/remember_views.h"

namespace orvo {

namespace {

constexpr float kFirstTakeDelay = 0.5f;
// Together with the component's address this identifies the pending first take, which lets
// OnDestroy remove it with an action whose callback is empty.
constexpr std::uint64_t kFirstTakeTag = 1;

}  // namespace

Snapshot::Snapshot(engine::GameObject& owner) : Component(owner) {
  afterSceneOpen_ =
      GameEvents::current().AfterSceneOpen.Add([this](const std::string&, SceneType) { TakeInstances(); });
  TakeInstances();
}

// The handler captures this component, so it has to leave the event hub before the component's
// memory goes.
Snapshot::~Snapshot() { GameEvents::current().AfterSceneOpen.Remove(afterSceneOpen_); }

void Snapshot::TakeInstances() {
  timerService = TimerService::Instance();
  gameStateService = IGameStateParts::Instance();
}

void Snapshot::Start() {
  TakeInstances();
  const std::string path = gameObject().Path();
  if (!timerService)
    throw OrvoEngineException("Snapshot on `" + path + "` has no timer service to take its first snapshot with.");
  const SceneController* scenes = SceneController::Instance();
  if (!scenes) throw OrvoEngineException("Snapshot on `" + path + "` has no scene controller to ask for its scene.");
  timerService->AddOnce(kFirstTakeDelay, ITimerService::Context::CurrentScene,
                        scenes->GetCurrentlyActivePlayableSceneType(), TimerAction(this, kFirstTakeTag, [this] {
                          // The flag is read when the timer fires, not when it is booked, so
                          // clearing it within the half second still prevents the automatic take.
                          if (takeSnapShotOnInit) TakeSnapshot();
                        }));
}

void Snapshot::OnDestroy() {
  // The pending first take points at this component.
  if (ITimerService* timer = TimerService::Instance()) timer->RemoveIfExists(TimerAction(this, kFirstTakeTag, {}));
}

void Snapshot::TakeSnapshot() {
  if (takeSceneObjectsSnapshot) {
    savedSceneObjectSnapshots.clear();
    const auto record = [this](const engine::GameObject& object) {
      if (const auto* remember = object.GetComponent<RememberSceneObjectView>();
          remember && !remember->WasInitialized())
        throw OrvoEngineException("Snapshot is taken on not initialized remember.");
      // The alpha starts at 1 and is replaced below only when the object has a sprite renderer.
      SceneObjectSnapshot kept{engine::MakeHandle(object), object.transform().position(), object.transform().rotation(),
                               1, object.activeSelf()};
      if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) kept.spriteAlpha = sprite->color.a;
      savedSceneObjectSnapshots.push_back(kept);
      // Keeps the depth-first walk going to the next object.
      return true;
    };
    if (includeAllChildren)
      gameObject().VisitDepthFirst(true, record);
    else
      record(gameObject());
  }
  if (takeVariablesSnapshot) {
    savedVariables.clear();
    // Without stored states the list stays empty, and a later restore then leaves the story
    // variables empty too.
    if (const auto* states = GameState().CurrentStoryVariables().variableStates())
      for (const VariableState& state : *states) savedVariables.push_back(state.Clone());
  }
}

void Snapshot::Restore(bool restoreAlpha) {
  if (takeSceneObjectsSnapshot) {
    if (savedSceneObjectSnapshots.empty()) {
      log::Error(
          "RestorePositionsFromSnapShot - there are no objects to restore position for. Was snapshot taken? Are these "
          "objects enabled?");
    } else {
      for (const SceneObjectSnapshot& kept : savedSceneObjectSnapshots) {
        engine::GameObject* object = kept.gameObject.Get();
        // An object destroyed since the take is skipped and the rest are still restored.
        if (!object) continue;
        object->SetActive(kept.activeSelf);
        object->transform().SetPosition(kept.position);
        object->transform().SetRotation(kept.rotation);
        if (auto* sprite = object->GetComponent<engine::SpriteRenderer>(); sprite && restoreAlpha)
          sprite->color.a = kept.spriteAlpha;
      }
    }
  }
  if (takeVariablesSnapshot) {
    Variables& story = GameState().CurrentStoryVariables();
    // Emptying first removes variables that were set after the take; setting the kept states alone
    // would leave those in place.
    story.InitializeEmpty(allLevelsVariables);
    for (const VariableState& state : savedVariables)
      story.SetState(state.categoryId, state.conditionId, state.currentState);
  }
}

void Snapshot::Validate() const {
  if (takeVariablesSnapshot && !allLevelsVariables) throw ValidateException("All levels variables must be set.");
}

// Turns a missing game state into an exception, so callers can use the reference without a null
// check.
IGameStateParts& Snapshot::GameState() const {
  if (!gameStateService) throw NotLoadedException(kGameStateNotLoaded);
  return *gameStateService;
}

}  // namespace orvo
