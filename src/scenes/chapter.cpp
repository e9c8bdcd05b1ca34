/*
 * Holds the lookups and checks behind the chapter records. Item queries walk the chapter's own
 * lists and skip null rows, while bundle membership goes by the chapter's address, so an equal
 * copy of a chapter would not be found. The platform methods handle iOS and Android and differ in
 * how they treat the rest.
 */
#include "scenes/chapter.h"

#include <algorithm>
#include <exception>

#include "content/text.h"
#include "framework/exceptions.h"
#include "platform/log/log.h"
#include "services/string_extensions.h"

namespace orvo {

using content::IsBlank;

void SceneWithType::Validate() const {
  // The blank test comes first so that an unset path gets the message about resetting, not the one
  // about a changed name.
  if (IsBlank(scenePath))
    throw ValidateException("Scene path is not set, please reset scene reference / scene addressable");
  if (scenePath != sceneReference.ScenePath())
    throw SceneNameWasChangedAndNotAppliedToSceneWithTypeException(scenePath, sceneReference.ScenePath());
}

bool SceneWithType::FixPath() {
  if (scenePath == sceneReference.ScenePath()) return false;
  log::Info("Fixed path `" + scenePath + "` to `" + sceneReference.ScenePath() + "`.");
  scenePath = sceneReference.ScenePath();
  return true;
}

const Item* Chapter::GetItem(std::string_view getItemId) const {
  // A blank id gives null whereas an unknown id throws, so callers must allow for both.
  if (IsBlank(getItemId)) return nullptr;
  for (const Item* item : items)
    if (item && item->id == getItemId) return item;
  throw GameLogicException("Item `" + std::string(getItemId) + "` not found in chapter " + name());
}

bool Chapter::ItemExistsInChapter(std::string_view itemId) const {
  // An unknown id is a plain false here, and a blank id is compared like any other.
  return std::any_of(items.begin(), items.end(), [&](const Item* item) { return item && item->id == itemId; });
}

std::string Chapter::TryToMigrateItemToThisChapter(std::string_view currentItemId) const {
  // A row counts when both its ends are set, and the first match wins: with rows a to b and a to
  // c, the answer for a is b.
  for (const ItemTuple* row : itemMapToCurrentChapter)
    if (row && row->itemFrom && row->itemTo && row->itemFrom->id == currentItemId) return row->itemTo->id;
  try {
    // Thrown just to be caught below: std::throw_with_nested wraps the exception being handled, so
    // the reason has to be in flight for ItemNotFoundException to carry it.
    throw GameLogicException("Couldn't find item to migrate `" + std::string(currentItemId) + "` in chapter `" +
                             name() + "`");
  } catch (const GameLogicException&) {
    std::throw_with_nested(ItemNotFoundException(std::string(currentItemId)));
  }
}

const StoryBundle& Chapter::GetStoryBundle(const std::vector<const StoryBundle*>& allStoryBundles) const {
  std::vector<const StoryBundle*> holders;
  // A bundle that repeats the chapter is still added once, but a bundle repeated in
  // allStoryBundles is added twice and ends in the error for several.
  for (const StoryBundle* bundle : allStoryBundles)
    if (bundle && std::find(bundle->chapters.begin(), bundle->chapters.end(), this) != bundle->chapters.end())
      holders.push_back(bundle);
  if (holders.empty())
    throw GameLogicException("Chapter " + name() +
                             " is not added to any StoryBundle listed in Game Settings. Add chapter to correct "
                             "StoryBundle and make sure that StoryBundle is added to GameSettings");
  if (holders.size() > 1) {
    std::string names;
    for (const StoryBundle* bundle : holders) names += (names.empty() ? "" : ", ") + bundle->name();
    throw GameLogicException("Chapter " + name() + " is assigned to more to multiple story bundles: " + names);
  }
  return *holders.front();
}

std::string OtherGameMetadata::StoreUrl(engine::RuntimePlatform platform) const {
  switch (platform) {
    case engine::RuntimePlatform::IPhonePlayer:
      return std::string(APP_STORE_URL) + "/app/id" + StringExtensions::EscapeDataString(appleAppId);
    case engine::RuntimePlatform::Android:
      return std::string(GOOGLE_PLAY_URL) + "/store/apps/details?id=" + StringExtensions::EscapeDataString(bundleId);
    default:
      throw GameLogicException("Platform unhandled: " + std::string(engine::PlatformName(platform)));
  }
}

// An unsupported platform gives a warning and an empty optional, not an exception as in the other
// two platform methods. A supported one returns the stored id even when that is an empty string.
std::optional<std::string> OtherGameMetadata::GetKochavaGuid(engine::RuntimePlatform platform) const {
  switch (platform) {
    case engine::RuntimePlatform::IPhonePlayer:
      return kochavaAppleId;
    case engine::RuntimePlatform::Android:
      return kochavaAndroidId;
    default:
      log::Warning("Platform `" + std::string(engine::PlatformName(platform)) +
                   "` not supported when getting kochava guid.");
      return std::nullopt;
  }
}

bool OtherGameMetadata::IsAvailableOnPlatform(engine::RuntimePlatform platform) const {
  switch (platform) {
    case engine::RuntimePlatform::IPhonePlayer:
      return !IsBlank(appleAppId);
    case engine::RuntimePlatform::Android:
      return !IsBlank(bundleId);
    default:
      throw GameLogicException("Unhandled case: " + std::string(engine::PlatformName(platform)));
  }
}

}  // namespace orvo
