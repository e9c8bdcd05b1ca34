/*
 * Looks up and checks the authored data that skeletons and animation states share. Lookups scan
 * their list in order and take the first match. Check gathers its findings in one list rather than
 * stopping at the first, and the name lists made by Join also serve the error messages of the
 * classes that use the data.
 */
#include "platform/skeletal/skeleton_data.h"

#include <algorithm>
#include <set>

namespace orvo::skeletal {

namespace {
template <class List, class Name>
std::string Join(const List& list, Name name) {
  std::string out;
  for (const auto& item : list) out += (out.empty() ? "" : ", ") + name(item);
  return out.empty() ? "none" : out;
}

// Each repeat after the first is reported, so a name given three times yields two problems.
template <class List, class Name>
void Duplicates(const List& list, Name name, const char* field, const std::string& what,
                std::vector<SkeletalProblem>& problems) {
  std::set<std::string, std::less<>> seen;
  for (const auto& item : list)
    if (!seen.insert(name(item)).second) problems.push_back({field, what + " `" + name(item) + "` is given twice"});
}
}  // namespace

// The pointer goes into `animations` itself and a TrackEntry holds on to it, so the elements must
// stay in place while a state plays them.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
  const auto it = std::find_if(animations.begin(), animations.end(), [&](const auto& a) { return a.name == animation; });
  return it == animations.end() ? nullptr : &*it;
}

const SkinData* SkeletonData::FindSkin(std::string_view skin) const {
  const auto it = std::find_if(skins.begin(), skins.end(), [&](const SkinData& s) { return s.name == skin; });
  return it == skins.end() ? nullptr : &*it;
}

bool SkeletonData::HasSlot(std::string_view slot) const {
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

std::string SkeletonData::AnimationNames() const {
  return Join(animations, [](const SkeletonAnimationData& a) { return a.name; });
}

std::string SkeletonData::SkinNames() const {
  return Join(skins, [](const SkinData& s) { return s.name; });
}

std::vector<SkeletalProblem> SkeletonData::Check() const {
  std::vector<SkeletalProblem> problems;
  Duplicates(slots, [](const std::string& s) { return s; }, "slots", "the slot", problems);
  Duplicates(animations, [](const SkeletonAnimationData& a) { return a.name; }, "animations", "the animation", problems);
  Duplicates(skins, [](const SkinData& s) { return s.name; }, "skins", "the skin", problems);
  // The negated test also catches NaN, for which every ordered comparison is false.
  for (const SkeletonAnimationData& a : animations)
    if (!(a.duration >= 0)) problems.push_back({"animations", "the animation `" + a.name + "` lasts less than 0 seconds"});
  for (const SkinData& skin : skins)
    for (const auto& [slot, picture] : skin.attachments)
      if (!HasSlot(slot))
        problems.push_back({"skins", "the skin `" + skin.name + "` attaches to the slot `" + slot + "`, which the skeleton lacks"});
  // A skeleton without skins needs no default: its slots just start empty. Once there is a skin,
  // `defaultSkin` has to name one, since slots fall back to it.
  if (!skins.empty() && !FindSkin(defaultSkin))
    problems.push_back({"defaultSkin", "the default skin `" + defaultSkin + "` is not among the skins (" + SkinNames() + ")"});
  return problems;
}

}  // namespace orvo::skeletal
