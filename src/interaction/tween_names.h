#pragma once
// The tween library's enumerations as content names them: the reactions' eases, loop types and
// path kinds are written by these names (or their numbers) and passed to the tweens unchanged.
#include <span>
#include <string>

#include "content/enum_names.h"
#include "platform/tween/tween.h"

namespace orvo {

std::span<const content::EnumName<tween::Ease>> TweenEaseNames();
std::string TweenEaseName(tween::Ease value);
std::span<const content::EnumName<tween::LoopType>> LoopTypeNames();
std::string LoopTypeName(tween::LoopType value);
std::span<const content::EnumName<tween::PathType>> PathTypeNames();
std::string PathTypeName(tween::PathType value);

}  // namespace orvo
