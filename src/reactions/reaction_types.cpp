#include "reactions/reaction_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/reaction.h"
#include "reactions/flow_reactions.h"
#include "reactions/popup_reaction.h"

namespace orvo {

using content::FieldReader;

void ReadReaction(AReaction& reaction, FieldReader& /*reader*/) { reaction.OnLoaded(); }

void RegisterFlowReactionTypes(content::TypeRegistry& registry) {
  registry.Record<DelayReaction>("DelayReaction", [](DelayReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Read("delaySeconds", reaction.delaySeconds);
    r.ExpectAtLeast("delaySeconds", reaction.delaySeconds, 0.0f, "a delay");
  });
  registry.Record<DebugReaction>("DebugReaction", [](DebugReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Read("message", reaction.message);
    r.Read("throwException", reaction.throwException);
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
