/*
 * Keeps one table pairing each kind's number with its text and serves both lookups from it, so
 * listing the kinds and naming one of them cannot disagree.
 */
#include "state/remember_type.h"

#include <array>

namespace orvo {

namespace {

constexpr std::array<content::EnumName<RememberType>, 4> kNames{{
    {"Animator", RememberType::Animator},
    {"SceneObject", RememberType::SceneObject},
    {"Interactable", RememberType::Interactable},
    {"Sprite", RememberType::Sprite},
}};

}  // namespace

std::span<const content::EnumName<RememberType>> RememberTypeNames() { return kNames; }

std::string RememberTypeName(RememberType type) { return content::EnumText<RememberType>(kNames, type); }

}  // namespace orvo
