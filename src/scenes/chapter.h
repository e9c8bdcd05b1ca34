#pragma once
// The story's content records: a chapter with its scenes and items, the scene entry it lists,
// the story bundle that groups chapters, and the record that describes one game of the series.
// All are authored, loaded once and read-only at run time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/field_reader.h"
#include "content/record.h"
#include "content/references.h"
#include "framework/event_types.h"
#include "inventory/item.h"
#include "platform/engine/application.h"

namespace orvo {

class AllLevelsVariables;
class Hint;
class StoryBundle;

// A scene of a chapter and the kind it opens as. Written inline in its chapter.
class SceneWithType : public content::Record {
 public:
  content::SceneRef sceneReference;
  SceneType sceneType = SceneType::Regular;
  // Compared with loaded scenes and used as the bundle key; the loader copies the reference's
  // path here when the entry does not name one.
  std::string scenePath;

  const std::string& ScenePath() const { return scenePath; }

  // Authoring checks. A blank path is a ValidateException "Scene path is not set, please reset scene
  // reference / scene addressable"; a path other than the reference's is
  // SceneNameWasChangedAndNotAppliedToSceneWithTypeException.
  void Validate() const;
  // Takes the reference's path when the stored one differs (logging "Fixed path `<old>` to
  // `<new>`."); false, and nothing logged, when it is up to date.
  bool FixPath();
};

// Errors are GameLogicExceptions unless said otherwise; the chapter's name is its record name.
class Chapter : public content::Record {
 public:
  bool showInChapterSelect = true;
  bool usesContentBundles = false;
  std::string nameLabel;
  content::AssetPath image;
  content::AssetPath imageNotSelected;
  // The first main scene is the chapter's start scene.
  std::vector<const SceneWithType*> mainScenes;
  std::vector<const SceneWithType*> zoomScenes;
  // In the order the pager lists them.
  std::vector<const Hint*> hints;
  // Content paths of the chapter's sprite atlases, released on the way back to the main menu.
  std::vector<content::AssetPath> spriteAtlases;
  std::vector<const Item*> items;
  std::vector<const ItemTuple*> itemMapToCurrentChapter;

  // Null for a blank id; otherwise the first item with that id, or an error when none has it.
  const Item* GetItem(std::string_view getItemId) const;
  bool ItemExistsInChapter(std::string_view itemId) const;
  // The id of the item that replaces `currentItemId` in this chapter. Throws ItemNotFoundException
  // (with the reason as its inner error) when the migration map has no row for it.
  std::string TryToMigrateItemToThisChapter(std::string_view currentItemId) const;
  // The one bundle that lists this chapter; an error when none or several do.
  const StoryBundle& GetStoryBundle(const std::vector<const StoryBundle*>& allStoryBundles) const;
  // Authoring tools only: the game never changes a chapter.
  void AddItem(const Item* item) { items.push_back(item); }
};

// A story: chapters that share one catalogue of story variables.
class StoryBundle : public content::Record {
 public:
  const AllLevelsVariables* variables = nullptr;  // the story variables' catalogue; content must name one
  std::vector<const Chapter*> chapters;
};

class OtherGameMetadata : public content::Record {
 public:
  // Where the two stores keep their app pages.
  static constexpr std::string_view APP_STORE_URL = "https://apps.apple.com";
  static constexpr std::string_view GOOGLE_PLAY_URL = "https://play.google.com";

  bool isMainEntryGameToTheSeries = false;
  OrvoGamesSeries series = OrvoGamesSeries::Marrowlight;
  content::AssetPath promoImage;
  std::string bundleId;  // Android application id
  std::string kochavaAndroidId;
  std::string appleAppId;  // numeric App Store id
  std::string kochavaAppleId;

  // On iOS with an App Store id, on Android with an application id. Any other platform is a
  // GameLogicException "Unhandled case: <platform>".
  bool IsAvailableOnPlatform(engine::RuntimePlatform platform) const;
  // The game's store page: on iOS the App Store's "/app/id<appleAppId>", on Android Google Play's
  // "/store/apps/details?id=<bundleId>" (the id percent-encoded). Any other platform is a
  // GameLogicException "Platform unhandled: <platform>".
  std::string StoreUrl(engine::RuntimePlatform platform) const;
  // The game's Kochava id on the platform it runs on; any other platform than iOS and Android logs
  // the warning "Platform `<platform>` not supported when getting kochava guid." and gives none.
  std::optional<std::string> GetKochavaGuid(engine::RuntimePlatform platform) const;
  // Every record is valid.
  void Validate() const {}
};

}  // namespace orvo
