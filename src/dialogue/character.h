#pragma once
// Who speaks a conversation line, and the avatar the line's window shows: a picture, or a
// skeletal animation that starts with a chosen animation (and may be turned to face the other
// way). The last two fields are the authoring tools' list of the skeleton's animations and the
// index chosen in it, which the two authoring operations keep in step with the data.
#include <span>
#include <string>
#include <vector>

#include "content/enum_names.h"
#include "content/record.h"

namespace orvo {

namespace content {
struct SkeletonDataRecord;
}  // namespace content

enum class CharacterAvatarType { Image = 0, SkeletalAnimation = 1 };
std::span<const content::EnumName<CharacterAvatarType>> CharacterAvatarTypeNames();

class Character final : public content::Record {
 public:
  CharacterAvatarType characterAvatarType = CharacterAvatarType::Image;
  // The avatar picture for Image (a content path).
  std::string sprite;
  const content::SkeletonDataRecord* skeletalAnimationData = nullptr;
  std::string selectedAnimation;
  std::string characterName;
  bool flipHorizontally = false;
  std::vector<std::string> listOfAnimations;
  int selectedAnimationKey = 0;

  // Authoring: the names of the skeleton's animations, in order; nothing happens without data.
  void PopulateAnimationDropdown();
  // Authoring: the animation at `key` of the skeleton's becomes the one the avatar starts with;
  // only with data. Throws std::out_of_range for a key outside its animations.
  void AssignAnimationVariable(int key);
};

}  // namespace orvo
