/*
 * Ties the icon types to the names used in content files, giving the registry a reader function
 * for each type. The picture table is reached from GameSettings: its interactableAndIcons field
 * holds the elements, and each of them pairs a kind with a sprite.
 */
#include "interaction/icon_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "framework/settings/game_settings.h"
#include "interaction/icon_view.h"
#include "interaction/interactable_and_icons.h"
#include "interaction/operation_type.h"
#include "platform/navigation/navigation_area.h"

namespace orvo {

namespace {

// These spellings are what content files must contain, so changing one breaks files that use it.
constexpr content::EnumName<EnableWhen> kEnableWhenNames[] = {{"Always", EnableWhen::Always},
                                                              {"PlayerNear", EnableWhen::PlayerNear}};

}  // namespace

std::span<const content::EnumName<EnableWhen>> EnableWhenNames() { return kEnableWhenNames; }

void RegisterIconTypes(content::TypeRegistry& registry) {
  using content::FieldReader;
  // Only authored fields are read; the renderer and animator are taken in Awake, and the mediator
  // sets kind.
  registry.Component<IconView>("IconView", [](IconView& view, FieldReader& r) {
    r.Read("walkMask", view.walkMask);
    r.ReadEnum("enableWhen", view.enableWhen, EnableWhenNames());
  });
  registry.Record<InteractableAndIcon>("InteractableAndIcon", [](InteractableAndIcon& element, FieldReader& r) {
    r.ReadEnum("interactable", element.interactable, InteractionIconNames());
    r.Required("icon", element.icon);
  }, R"({"icon": "Assets/Icon.png"})");
  registry.Record<InteractableIAndIcons>("InteractableIAndIcons", [](InteractableIAndIcons& icons, FieldReader& r) {
    r.Read("elements", icons.elements);
  });
}

// Adds a field to the GameSettings record rather than defining that record here.
void RegisterIconSettingsFields(content::TypeRegistry& registry) {
  registry.ExtendRecord<GameSettings>(
      [](GameSettings& s, content::FieldReader& r) { r.Read("interactableAndIcons", s.interactableAndIcons); });
}

}  // namespace orvo
