/*
 * Decides whether an item offers a scope; showScopeIcon can add one but cannot suppress it.
 */
#include "inventory/item.h"

namespace orvo {

bool Item::ShouldShowScope() const { return !zoomAtSceneSprite.empty() || showScopeIcon; }

}  // namespace orvo
