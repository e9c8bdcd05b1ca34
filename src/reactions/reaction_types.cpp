/*
 * Fills reaction records from authored content. Each Record call ties a content name to a reader
 * that runs ReadReaction first, then reads fields straight into the reaction's public members, and
 * makes its checks on those members once they are filled. The types that read fields through
 * Required also pass a small JSON text holding just those fields.
 */
#include "reactions/reaction_types.h"

#include "content/field_reader.h"
#include "content/method_call.h"
#include "content/type_registry.h"
#include "interaction/reaction.h"
#include "reactions/flow_reactions.h"
#include "reactions/function_call_reaction.h"
#include "reactions/popup_reaction.h"
#include "reactions/scene_reactions.h"

namespace orvo {

using content::FieldReader;

// Runs the hook before the calling reader has read any field, so OnLoaded must not depend on
// authored values.
void ReadReaction(AReaction& reaction, FieldReader& /*reader*/) { reaction.OnLoaded(); }

void RegisterFlowReactionTypes(content::TypeRegistry& registry) {
  registry.Record<DelayReaction>("DelayReaction", [](DelayReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Read("delaySeconds", reaction.delaySeconds);
    // The check looks at the member, so it has to follow the read; 0 is the lowest delay accepted.
    r.ExpectAtLeast("delaySeconds", reaction.delaySeconds, 0.0f, "a delay");
  });
  registry.Record<DebugReaction>("DebugReaction", [](DebugReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Read("message", reaction.message);
    r.Read("throwException", reaction.throwException);
  });
  registry.Record<ConditionReaction>("ConditionReaction", [](ConditionReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.ReadEnum("variableScope", reaction.variableScope,
               {{"CurrentStory", VariableScope::CurrentStory}, {"Global", VariableScope::Global}});
    r.Required("categoryId", reaction.categoryId);
    r.Required("conditionId", reaction.conditionId);
    r.Read("toggle", reaction.toggle);
    r.Read("enable", reaction.enable);
    r.Read("disable", reaction.disable);
  }, R"({"categoryId": "room", "conditionId": "lampOn"})");
  registry.Record<FunctionCallReaction>("FunctionCallReaction", [](FunctionCallReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Read("functionsToBeCalled", reaction.functionsToBeCalled);
  });
  registry.Record<SceneReaction>("SceneReaction", [](SceneReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Required("scene", reaction.scene);
    ReadSceneType(r, "sceneType", reaction.sceneType);
    r.Read("withLoader", reaction.withLoader);
  }, R"({"scene": {"scene": "Assets/Minimal.scene"}})");
  registry.Record<ZoomAtReaction>("ZoomAtReaction", [](ZoomAtReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Read("openZoom", reaction.openZoom);
    r.Read("closeZoom", reaction.closeZoom);
    r.Read("scene", reaction.scene);
    ReadSceneType(r, "sceneType", reaction.sceneType);
    // Closing goes by `sceneType` alone, so `scene` is read as optional and demanded only for
    // opening: `closeZoom` alone passes with no scene, `openZoom` does not. The check uses both
    // members and so comes after their reads.
    if (reaction.openZoom && reaction.scene.ScenePath().empty()) r.Fail("scene", "a close-up to open needs its scene");
  });
}

void RegisterPopupReactionTypes(content::TypeRegistry& registry) {
  registry.Record<PopupReaction>("PopupReaction", [](PopupReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Read("titleLabel", reaction.titleLabel);
    r.Read("messageLabel", reaction.messageLabel);
    r.Read("canBeClosed", reaction.canBeClosed);
    r.Read("closeOnLostFocus", reaction.closeOnLostFocus);
    r.ReadEnum("popupType", reaction.popupType, PopupTypeNames());
  });
}

}  // namespace orvo
