/*
 * Registers the speech-bubble display as a component that content can place, with a reader for the
 * two fields an author may set.
 */
#include "content/speech_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "platform/speech/speech_bubble_display.h"

namespace orvo::content {

void RegisterSpeechTypes(TypeRegistry& registry) {
  using speech::SpeechBubbleDisplay;
  registry.Component<SpeechBubbleDisplay>("SpeechBubbleDisplay", [](SpeechBubbleDisplay& c, FieldReader& r) {
    r.Read("camera", c.camera);
    r.Read("defaultColor", c.defaultColor);
  });
}

}  // namespace orvo::content
