/*
 * Ties avatar type names to their enum values and fills a character's animation fields from its
 * skeleton: one operation lists the names in order, the other turns an index in that order into a
 * name.
 */
#include "dialogue/character.h"

#include <stdexcept>
#include <string>

#include "content/skeletal_types.h"

namespace orvo {

namespace {

constexpr content::EnumName<CharacterAvatarType> kAvatarTypeNames[] = {
    {"Image", CharacterAvatarType::Image},
    {"SkeletalAnimation", CharacterAvatarType::SkeletalAnimation},
};

}  // namespace

std::span<const content::EnumName<CharacterAvatarType>> CharacterAvatarTypeNames() { return kAvatarTypeNames; }

void Character::PopulateAnimationDropdown() {
  if (!skeletalAnimationData) return;
  // Cleared only after the data check, so a character without a skeleton keeps its list.
  listOfAnimations.clear();
  for (const skeletal::SkeletonAnimationData& animation : skeletalAnimationData->data.animations)
    listOfAnimations.push_back(animation.name);
}

void Character::AssignAnimationVariable(int key) {
  if (!skeletalAnimationData) return;
  const auto& animations = skeletalAnimationData->data.animations;
  // With 3 animations, keys 0 to 2 pass; -1 and 3 throw and leave selectedAnimation unchanged.
  if (key < 0 || static_cast<std::size_t>(key) >= animations.size())
    throw std::out_of_range("The skeleton `" + skeletalAnimationData->data.name + "` has no animation number " +
                            std::to_string(key) + "; it has " + std::to_string(animations.size()));
  selectedAnimation = animations[static_cast<std::size_t>(key)].name;
}

}  // namespace orvo
