#pragma once
// The field readers and load checks the reaction families share: eases and loops as the tween
// library names them, fields a reaction cannot run without, and durations that cannot be negative.
#include <initializer_list>
#include <string_view>

#include "platform/tween/tween.h"

namespace orvo {

namespace content {
class FieldReader;
}  // namespace content

void ReadEase(content::FieldReader& r, std::string_view name, tween::Ease& field);
// `loopCount` (-1 for ever, 0 or more) and `loopType`.
void ReadLoops(content::FieldReader& r, int& loopCount, tween::LoopType& loopType);
// A field the reaction cannot run without, unless one of the options that stand in for it is on:
// "a <type> needs this field (or one of `a` `b`)".
void NeedsField(content::FieldReader& r, std::string_view name, std::initializer_list<std::string_view> standIns = {},
                bool standInSet = false);
// At least one of two fields: "a <type> needs this field or `<other>`", at the first.
void NeedsOneOf(content::FieldReader& r, std::string_view first, std::string_view second);
void NotNegative(content::FieldReader& r, std::string_view name, float value);

}  // namespace orvo
