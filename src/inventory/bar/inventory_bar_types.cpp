/*
 * Tells the content type registry how to fill the three inventory bar views from authored fields.
 * Each registration pairs a type name with a function that reads fields by name into the view it
 * is given. Durations and delays are checked against a lower bound of zero after they are read.
 * The registration must have run before content can use these type names.
 */
#include "inventory/bar/inventory_bar_types.h"

#include "content/audio_records.h"
#include "content/field_reader.h"
#include "content/type_registry.h"
#include "inventory/bar/inventory_item_display_view.h"
#include "inventory/bar/inventory_view.h"
#include "inventory/bar/zoom_at_item_view.h"
#include "inventory/inventory_slot_view.h"
#include "platform/engine/button.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"

namespace orvo {

void RegisterInventoryBarTypes(content::TypeRegistry& registry) {
  using content::FieldReader;

  // The quoted names are the keys used in content; a member can be renamed freely, but its string
  // has to keep matching the authored data.
  registry.Component<InventoryView>("InventoryView", [](InventoryView& v, FieldReader& r) {
    r.Read("doubleClickZoomAtItemEnabled", v.doubleClickZoomAtItemEnabled);
    r.Read("slots", v.slots);
    r.Read("animator", v.animator);
    r.Read("inventoryItemClickSound", v.inventoryItemClickSound);
    r.Read("hiddenOffset", v.hiddenOffset);
    r.Read("slideDuration", v.slideDuration);
    // Zero passes and a negative value such as -0.1 does not.
    r.ExpectAtLeast("slideDuration", v.slideDuration, 0.0f, "a duration");
  });
  registry.Component<InventoryItemDisplayView>(
      "InventoryItemDisplayView", [](InventoryItemDisplayView& v, FieldReader& r) {
        r.Read("displayItemImage", v.displayItemImage);
        r.Read("displayItemName", v.displayItemName);
        r.Read("displayItemAnimator", v.displayItemAnimator);
        r.Read("canvasGroup", v.canvasGroup);
        r.Read("shine", v.shine);
        r.Read("specialEffectDelay", v.specialEffectDelay);
        // With a delay of zero the display starts its shine at once, without going through the
        // timer.
        r.ExpectAtLeast("specialEffectDelay", v.specialEffectDelay, 0.0f, "a delay");
        r.Read("highlightPickupSound", v.highlightPickupSound);
        r.Read("showDuration", v.showDuration);
        // Zero is a useful value here: the display then skips the fade and appears at full opacity
        // immediately.
        r.ExpectAtLeast("showDuration", v.showDuration, 0.0f, "a duration");
        r.Read("hideDuration", v.hideDuration);
        r.ExpectAtLeast("hideDuration", v.hideDuration, 0.0f, "a duration");
      });
  registry.Component<ZoomAtItemView>("ZoomAtItemView", [](ZoomAtItemView& v, FieldReader& r) {
    r.Read("itemName", v.itemName);
    r.Read("animator", v.animator);
    r.Read("button", v.button);
    r.Read("fadeDuration", v.fadeDuration);
    r.ExpectAtLeast("fadeDuration", v.fadeDuration, 0.0f, "a duration");
  });
}

}  // namespace orvo
