/*
 * Fills one type registry with the types and fields of the whole game by calling each family's
 * registration function in a fixed order. The registry is the only thing passed from call to call,
 * so the order alone makes sure that a record exists before a later family extends it. Some
 * families take several calls, one for their own types and others for fields they add to records
 * registered earlier.
 */
#include "runtime/register_types.h"

#include "audio/audio_manager_types.h"
#include "content/audio_types.h"
#include "content/engine_types.h"
#include "content/type_registry.h"
#include "dialogue/device_types.h"
#include "dialogue/dialogue_types.h"
#include "framework/framework_types.h"
#include "framework/settings/settings_types.h"
#include "dialogue/pager_types.h"
#include "frontend/frontend_types.h"
#include "game/game_types.h"
#include "interaction/condition_types.h"
#include "interaction/icon_types.h"
#include "interaction/interactable_types.h"
#include "interaction/interaction_types.h"
#include "interaction/operation_types.h"
#include "interaction/remember_interaction_types.h"
#include "interaction/pointer_input_types.h"
#include "inventory/bar/inventory_bar_types.h"
#include "inventory/inventory_types.h"
#include "player/player_types.h"
#include "reactions/inventory_reaction_types.h"
#include "online/online_types.h"
#include "reactions/conversation_reactions.h"
#include "reactions/game_reactions.h"
#include "reactions/presentation_reaction_types.h"
#include "reactions/reaction_types.h"
#include "reactions/transform_reaction_types.h"
#include "reactions/visual_reaction_types.h"
#include "scenes/fade_types.h"
#include "scenes/scene_controller_types.h"
#include "scenes/scene_kind_types.h"
#include "scenes/scene_records_types.h"
#include "scenes/zoom_navigation_types.h"
#include "services/service_types.h"
#include "state/remember_types.h"
#include "state/variable_types.h"

namespace orvo {

// A new family belongs below every family whose records it adds to. Nothing is caught here, so an
// exception from one call leaves the registry with the earlier families only.
void RegisterAllTypes(content::TypeRegistry& registry) {
  // Every family, lowest layer first: the settings record is there before the layers above add
  // the fields they own to it.
  content::RegisterEngineTypes(registry);
  content::RegisterAudioTypes(registry);
  // Has to stay ahead of the four calls below that add settings fields: those for variables,
  // story, operations and icons.
  RegisterSettingsTypes(registry);
  RegisterFrameworkTypes(registry);
  RegisterVariableTypes(registry);
  // Kept as a separate call from the variable types, because these fields go onto the settings
  // record and not onto a type of the family's own.
  RegisterVariableSettingsFields(registry);
  RegisterRememberTypes(registry);
  RegisterServiceTypes(registry);
  RegisterAudioManagerTypes(registry);
  RegisterInventoryTypes(registry);
  RegisterSceneRecordTypes(registry);
  RegisterStorySettingsFields(registry);
  RegisterSceneKindTypes(registry);
  RegisterSceneControllerTypes(registry);
  RegisterFadeTypes(registry);
  RegisterZoomNavigationTypes(registry);
  RegisterOperationTypes(registry);
  RegisterOperationSettingsFields(registry);
  // Runs after both the inventory types and the operation types, so item fields that involve
  // operations find the two families registered.
  RegisterOperationItemFields(registry);
  RegisterInteractionTypes(registry);
  RegisterInteractableTypes(registry);
  RegisterIconTypes(registry);
  // The last of the calls that extend the settings record; from here on that record gets no more
  // fields through a call of this kind.
  RegisterIconSettingsFields(registry);
  RegisterRememberInteractionTypes(registry);
  RegisterConditionTypes(registry);
  RegisterPointerInputTypes(registry);
  RegisterInventoryBarTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterPagerTypes(registry);
  RegisterDialogueTypes(registry);
  RegisterDeviceTypes(registry);
  RegisterFlowReactionTypes(registry);
  RegisterTransformReactionTypes(registry);
  RegisterVisualReactionTypes(registry);
  RegisterPopupReactionTypes(registry);
  RegisterConversationReactionTypes(registry);
  RegisterGameReactionTypes(registry);
  RegisterInventoryReactionTypes(registry);
  RegisterPresentationReactionTypes(registry);
  RegisterOnlineTypes(registry);
  RegisterFrontendTypes(registry);
  // Last in the list, so every other family is already in the registry when these types are added.
  RegisterGameTypes(registry);
}

}  // namespace orvo
