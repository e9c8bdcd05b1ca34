/*
 * Keeps the picture each slot shows and works out what a skin change does to it. SetupAttachment
 * is the one source of setup pictures: SetSkin uses it to tell which slots still follow the old
 * skin, and SetSlotsToSetupPose to fill them all.
 */
#include "platform/skeletal/skeleton.h"

#include <stdexcept>

namespace orvo::skeletal {

Skeleton::Skeleton(const SkeletonData& data) : data_(&data) { SetSlotsToSetupPose(); }

std::string_view Skeleton::skinName() const { return skin_ ? std::string_view(skin_->name) : std::string_view(); }

std::string Skeleton::SetupAttachment(const SkinData* skin, const std::string& slot) const {
  // The given skin wins over the default one. A null skin is skipped, and a slot that neither
  // names gets an empty picture.
  for (const SkinData* source : {skin, data_->FindSkin(data_->defaultSkin)}) {
    if (!source) continue;
    if (const auto it = source->attachments.find(slot); it != source->attachments.end()) return it->second;
  }
  return {};
}

void Skeleton::SetSkin(std::string_view name) {
  const SkinData* next = nullptr;
  if (!name.empty()) {
    next = data_->FindSkin(name);
    if (!next)
      throw std::invalid_argument("Skin not found: `" + std::string(name) + "` (the skeleton `" + data_->name +
                                  "` has " + data_->SkinNames() + ")");
  }
  for (const std::string& slot : data_->slots) {
    std::string& picture = shown_[slot];
    if (picture == SetupAttachment(skin_, slot)) picture = SetupAttachment(next, slot);
  }
  // Changed only after the loop, which has to compare each slot against the old skin.
  skin_ = next;
}

std::string_view Skeleton::Attachment(std::string_view slot) const {
  const auto it = shown_.find(slot);
  return it == shown_.end() ? std::string_view() : std::string_view(it->second);
}

void Skeleton::SetAttachment(std::string_view slot, std::string picture) {
  const auto it = shown_.find(slot);
  if (it == shown_.end())
    throw std::invalid_argument("Slot not found: `" + std::string(slot) + "` (the skeleton `" + data_->name + "`)");
  it->second = std::move(picture);
}

void Skeleton::SetSlotsToSetupPose() {
  shown_.clear();
  for (const std::string& slot : data_->slots) shown_[slot] = SetupAttachment(skin_, slot);
}

}  // namespace orvo::skeletal
