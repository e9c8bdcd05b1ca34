/*
 * Carries out the view calls that change a scene object or a sprite, and finds the state table
 * behind a game state. The scene object's view raises events and leaves storing to their
 * listeners, while the sprite's view writes to the table itself.
 */
#include "state/remember_views.h"

#include "framework/exceptions.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "state/remembered_states.h"

namespace orvo {

RememberedStates& LoadedRememberedStates(IGameStateParts* state) {
  if (!state) throw NotLoadedException(kGameStateNotLoaded);
  RememberedStates& states = state->RememberedStates();
  if (!states.IsInitialized()) throw NotLoadedException(kGameStateNotLoaded);
  return states;
}

void RememberSceneObjectView::ChangeByReaction(bool active) {
  if (gameObject().activeSelf() != active) gameObject().SetActive(active);
  // Raised even when the flag already matched.
  onChangedByReaction(active);
}

void RememberSceneObjectView::SetInitialized() {
  initialized_ = true;
  onInitialized();
}

void RememberSpriteView::ChangeActive(bool enable) {
  auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sprite)
    throw OrvoEngineException("RememberSpriteView on `" + gameObject().Path() + "` has no SpriteRenderer to remember.");
  // Looked up before the sprite is touched, so a missing game state throws with the renderer
  // unchanged.
  RememberedStates& states = LoadedRememberedStates(gameState);
  sprite->SetEnabled(enable);
  states.Store(gameObject(), RememberType::Sprite, enable ? "1" : "0");
}

}  // namespace orvo
