#pragma once
// One posed instance of skeleton data: its skin, the picture each slot shows, its scale and its
// flips. A slot's setup attachment is the current skin's picture for it, else the default skin's.
// Changing the skin swaps the slots that show the old skin's picture for the new skin's, and keeps
// what anything else put in a slot; SetSlotsToSetupPose puts every slot back to its setup
// attachment, which is how a new skin shows whole at once.
#include <map>
#include <string>
#include <string_view>

#include "platform/skeletal/skeleton_data.h"

namespace orvo::skeletal {

class Skeleton {
 public:
  // The data is not owned and must outlive the skeleton. Every slot starts in its setup pose.
  explicit Skeleton(const SkeletonData& data);

  const SkeletonData& data() const { return *data_; }
  // Null while only the default skin shows.
  const SkinData* skin() const { return skin_; }
  std::string_view skinName() const;
  // An empty name leaves only the default skin; a name the data lacks throws std::invalid_argument.
  void SetSkin(std::string_view name);

  // The picture a slot shows; empty when it shows none or the skeleton has no such slot.
  std::string_view Attachment(std::string_view slot) const;
  // Puts a picture into a slot (an empty one shows nothing) until the slots go back to their setup
  // pose; throws std::invalid_argument for a slot the skeleton lacks.
  void SetAttachment(std::string_view slot, std::string picture);
  void SetSlotsToSetupPose();
  // Bones and slots: the skeleton has no bones the engine moves, so this is the slots' setup pose.
  void SetToSetupPose() { SetSlotsToSetupPose(); }

  float scaleX = 1;
  float scaleY = 1;
  bool flipX = false;
  bool flipY = false;
  void SetScale(float x, float y) {
    scaleX = x;
    scaleY = y;
  }
  // The scale drawn, flips included (a flip mirrors by a negative scale).
  float drawnScaleX() const { return flipX ? -scaleX : scaleX; }
  float drawnScaleY() const { return flipY ? -scaleY : scaleY; }

 private:
  std::string SetupAttachment(const SkinData* skin, const std::string& slot) const;

  const SkeletonData* data_;
  const SkinData* skin_ = nullptr;
  std::map<std::string, std::string, std::less<>> shown_;  // slot → picture
};

}  // namespace orvo::skeletal
