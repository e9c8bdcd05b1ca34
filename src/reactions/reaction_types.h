#pragma once
// Reaction records under their content names. Every family's readers start with ReadReaction,
// which reads what all reactions share.
namespace orvo {

namespace content {
class FieldReader;
class TypeRegistry;
}  // namespace content

class AReaction;

// No authored field is common to all reactions; this runs the load hook that gives the reaction
// its event hub and its is-the-game-running query.
void ReadReaction(AReaction& reaction, content::FieldReader& reader);

// "DelayReaction", "DebugReaction", "ConditionReaction" and "FunctionCallReaction".
void RegisterFlowReactionTypes(content::TypeRegistry& registry);
// "PopupReaction".
void RegisterPopupReactionTypes(content::TypeRegistry& registry);

}  // namespace orvo
