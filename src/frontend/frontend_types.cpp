#include "frontend/frontend_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "frontend/sprite_setter.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"

namespace orvo {

void RegisterFrontendWidgetTypes(content::TypeRegistry& registry) {
  registry.Component<SpriteSetter>(
      "SpriteSetter",
      [](SpriteSetter& c, content::FieldReader& r) {
        r.Required("image", c.image);
        r.Read("text", c.text);
      },
      R"({"image": {"object": "Picture"}})");
  registry.MinimalNeighbours("SpriteSetter", R"([{"name": "Picture", "components": [{"type": "Image"}]}])");
}

}  // namespace orvo
