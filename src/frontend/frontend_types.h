#pragma once

namespace orvo {
namespace content {
class TypeRegistry;
}  // namespace content

// The front end's content types: UI action buttons and their listeners, the animator-state
// emitter, the small widgets, the countdown, the survey and the cross-promotion panel, the sprite
// setter of item close-ups; and the methods their buttons call.
void RegisterFrontendTypes(content::TypeRegistry& registry);

}  // namespace orvo
