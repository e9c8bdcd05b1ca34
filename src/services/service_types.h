#pragma once
// The services' component and record types under their content names.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// "TimerView", "TimelineControllerView"; the translate views and their "SmartTextReplace"
// entries; "PopupView", "PopupWindowView", "PopupUkraine".
void RegisterServiceTypes(content::TypeRegistry& registry);

}  // namespace orvo
