#pragma once
// Skeletal-animation data as an animation tool exports it, reduced to what the game drives and
// checks: the skeleton's size in its setup pose, its slots (in draw order), its named animations
// and its skins. A skin says which picture each slot shows; the default skin fills the slots the
// current skin leaves out. The engine plays the animations' time and their completion; the
// windowed runner draws the slots' pictures.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::skeletal {

// Something an author has to fix: the field that holds it and what is wrong.
struct SkeletalProblem {
  std::string field;
  std::string problem;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;  // seconds
  bool loop = false;   // how it plays when whoever starts it does not say
};

struct SkinData {
  std::string name;
  std::map<std::string, std::string, std::less<>> attachments;  // slot → picture (content path)
};

struct SkeletonData {
  std::string name;  // for messages
  float width = 1;
  float height = 1;
  std::vector<std::string> slots;
  std::vector<SkeletonAnimationData> animations;
  std::vector<SkinData> skins;
  std::string defaultSkin = "default";

  // Null for a name the data lacks.
  const SkeletonAnimationData* FindAnimation(std::string_view animation) const;
  const SkinData* FindSkin(std::string_view skin) const;
  bool HasSlot(std::string_view slot) const;
  // The animations' names in order, joined with ", " (for messages).
  std::string AnimationNames() const;
  std::string SkinNames() const;

  // Empty when there is nothing to fix: a name given twice, a skin attaching to a slot the
  // skeleton lacks, a default skin that is not among the skins.
  std::vector<SkeletalProblem> Check() const;
};

}  // namespace orvo::skeletal
