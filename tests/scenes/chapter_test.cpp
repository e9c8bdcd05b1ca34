/*
 * Checks the authored records of a story: chapters with their scenes and items, story bundles,
 * items and the entries for other games. A `Story` loads them from the settings fixture, and the
 * tests then compare fields, call the lookups and validate scene paths. References between records
 * are compared by address, since loading a file again through the same `Assets` gives the same
 * object. Failures are part of the contract, so tables and `try` blocks pin the exception type and
 * its whole text. Records that need odd values are built in memory, which leaves the loaded ones
 * untouched.
 */
#include "state/variable_types.h"
#include "scenes/chapter.h"
#include "scenes/hint.h"

#include <gtest/gtest.h>

#include "state/variable_catalogue.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "content/assets.h"
#include "content/load_error.h"
#include "content/type_registry.h"
#include "framework/exceptions.h"
#include "platform/log/log.h"
#include "inventory/inventory_types.h"
#include "inventory/item.h"
#include "interaction/operation.h"
#include "interaction/reaction_collection.h"
#include "scenes/scene_records_types.h"
#include "support/settings_content.h"

namespace orvo {
namespace {

// The chapters, stories and items of the settings fixture.
struct Story {
  Story() : assets(std::string(ORVO_FIXTURES) + "/settings", Registered(registry)) {}
  static content::TypeRegistry& Registered(content::TypeRegistry& r) { return test::SettingsContent::Registered(r); }
  // The result can be dereferenced at once because a file that fails to load throws a `LoadError`.
  const Chapter& chapter(int n) {
    return *assets.Load<Chapter>("Assets/Game/Chapters/Chapter" + std::to_string(n) + ".asset");
  }
  const Item& item(const std::string& name) { return *assets.Load<Item>("Assets/Game/Items/" + name + ".asset"); }
  // A pointer, unlike the two above, because `GetStoryBundle` takes its bundles as a vector of
  // pointers.
  const StoryBundle* bundle(int n) {
    return assets.Load<StoryBundle>("Assets/Game/Stories/Story" + std::to_string(n) + ".asset");
  }

  // Must stay above `assets`: members are built in the order they are declared, and the
  // constructor hands this registry to `assets`.
  content::TypeRegistry registry;
  content::Assets assets;
};

// Turns `Hall` into `Assets/Game/Scenes/Hall.scene`, the form in which records store a scene.
std::string Scene(const std::string& name) { return "Assets/Game/Scenes/" + name + ".scene"; }

TEST(Chapter, LoadsItsScenesItemsAndMigrationMap) {
  Story story;
  const Chapter& first = story.chapter(1);
  EXPECT_TRUE(first.showInChapterSelect);
  EXPECT_FALSE(first.usesContentBundles);
  EXPECT_EQ(first.nameLabel, "CHAPTER_1");
  EXPECT_EQ(first.image.path, "Assets/Game/Pictures/Chapter1.png");
  // A picture the record does not give is an empty reference, not an error.
  EXPECT_TRUE(first.imageNotSelected.empty());
  // Sizes are asserted before the elements are read, so a short list ends the test instead of
  // being read past its end.
  ASSERT_EQ(first.mainScenes.size(), 1u);
  EXPECT_EQ(first.mainScenes[0]->ScenePath(), Scene("Hall"));
  EXPECT_EQ(first.mainScenes[0]->sceneType, SceneType::Regular);
  ASSERT_EQ(first.zoomScenes.size(), 1u);
  EXPECT_EQ(first.zoomScenes[0]->sceneType, SceneType::Zoom);
  // Compares pointers and their order: the chapter holds the very items that loading their files
  // gives.
  EXPECT_EQ(first.items, (std::vector<const Item*>{&story.item("Key"), &story.item("Lamp")}));
  ASSERT_EQ(first.itemMapToCurrentChapter.size(), 1u);
  // The map leads from an item this chapter does not list, the rope, to one it does, the lamp.
  EXPECT_EQ(first.itemMapToCurrentChapter[0]->itemFrom, &story.item("Rope"));
  EXPECT_EQ(first.itemMapToCurrentChapter[0]->itemTo, &story.item("Lamp"));
  ASSERT_EQ(first.hints.size(), 1u);
  EXPECT_EQ(first.hints[0]->title, "HINT_1");
  EXPECT_TRUE(first.spriteAtlases.empty());

  const Chapter& second = story.chapter(2);
  EXPECT_FALSE(second.showInChapterSelect);
  EXPECT_TRUE(second.usesContentBundles);
  EXPECT_EQ(second.mainScenes[1]->sceneType, SceneType::Cutscene);  // written as its number
  // An entry's path is its reference's unless it names its own.
  const SceneWithType& renamed = *second.zoomScenes[0];
  EXPECT_EQ(renamed.sceneReference.ScenePath(), Scene("Dock"));
  EXPECT_EQ(renamed.ScenePath(), Scene("DockBeforeRename"));
  EXPECT_EQ(second.mainScenes[0]->ScenePath(), second.mainScenes[0]->sceneReference.ScenePath());
}

TEST(Chapter, FindsItsItemsById) {
  Story story;
  const Chapter& chapter = story.chapter(1);
  struct Case {
    std::string id;
    const Item* item;  // null: none
    bool exists;
    std::string error;
  };
  // A blank id, empty or only spaces, means no item and gives null, while any other id the chapter
  // lacks is an error. Ids are case-sensitive: the file is called `Key`, but only `key` is found.
  const Case cases[] = {
      {"", nullptr, false, ""},
      {"  ", nullptr, false, ""},
      {"key", &story.item("Key"), true, ""},
      {"lamp", &story.item("Lamp"), true, ""},
      {"rope", nullptr, false, "Item `rope` not found in chapter Chapter1"},
      {"Key", nullptr, false, "Item `Key` not found in chapter Chapter1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("`" + c.id + "`");
    // Asked in every row, also where `GetItem` throws: the existence check answers false for an
    // unknown id.
    EXPECT_EQ(chapter.ItemExistsInChapter(c.id), c.exists);
    if (c.error.empty()) {
      EXPECT_EQ(chapter.GetItem(c.id), c.item);
      continue;
    }
    try {
      chapter.GetItem(c.id);
      ADD_FAILURE() << "no error";
    } catch (const GameLogicException& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

TEST(Chapter, MigratesMappedItemsOnly) {
  Story story;
  const Chapter& chapter = story.chapter(1);
  EXPECT_EQ(chapter.TryToMigrateItemToThisChapter("rope"), "lamp");
  // Only the map counts: an item of this chapter is not mapped to itself.
  for (const std::string id : {"key", "unknown"}) {
    SCOPED_TRACE(id);
    try {
      chapter.TryToMigrateItemToThisChapter(id);
      ADD_FAILURE() << "no error";
    } catch (const ItemNotFoundException& error) {
      EXPECT_EQ(error.itemId(), id);
      EXPECT_EQ(std::string(error.what()), "Item not found " + id + ".");
      try {
        // The error has two layers: the outer one carries the item id, the nested one also names
        // the chapter. If nothing is nested, this call returns and the next line records the
        // failure.
        std::rethrow_if_nested(error);
        ADD_FAILURE() << "no inner error";
      } catch (const std::exception& inner) {
        EXPECT_EQ(std::string(inner.what()), "Couldn't find item to migrate `" + id + "` in chapter `Chapter1`");
      }
    }
  }
  // Each chapter has its own map: the id that chapter 1 turns into `lamp` is not mapped by chapter
  // 2.
  EXPECT_THROW(story.chapter(2).TryToMigrateItemToThisChapter("rope"), ItemNotFoundException);
}

TEST(Chapter, BelongsToExactlyOneStoryBundle) {
  Story story;
  // Both bundles are given to every row, so chapter 3, which is in both, is ambiguous and chapter
  // 5, which is in neither, has no owner.
  const std::vector<const StoryBundle*> bundles{story.bundle(1), story.bundle(2)};
  struct Case {
    int chapter;
    const StoryBundle* bundle;
    std::string error;
  };
  const Case cases[] = {
      {1, story.bundle(1), ""},
      {2, story.bundle(1), ""},
      {4, story.bundle(2), ""},
      {3, nullptr, "Chapter Chapter3 is assigned to more to multiple story bundles: Story1, Story2"},
      {5, nullptr,
       "Chapter Chapter5 is not added to any StoryBundle listed in Game Settings. Add chapter to correct StoryBundle "
       "and make sure that StoryBundle is added to GameSettings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    if (c.error.empty()) {
      EXPECT_EQ(&story.chapter(c.chapter).GetStoryBundle(bundles), c.bundle);
      continue;
    }
    try {
      story.chapter(c.chapter).GetStoryBundle(bundles);
      ADD_FAILURE() << "no error";
    } catch (const GameLogicException& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
  // Only the bundles given are searched.
  EXPECT_THROW(story.chapter(1).GetStoryBundle({story.bundle(2)}), GameLogicException);
  ASSERT_NE(story.bundle(1)->variables, nullptr);
  // The global category is found by its id like any other, and the result is the member itself,
  // not a copy.
  EXPECT_EQ(&story.bundle(1)->variables->GetCategoryById("global"), &story.bundle(1)->variables->globalCategory);
  ASSERT_NE(story.bundle(2)->variables, nullptr);
  // The id of a global category comes from its record and need not be `global`.
  EXPECT_EQ(story.bundle(2)->variables->globalCategory.id, "second");
}

// Either reason is enough for a scope: the key has a close-up, the lamp asks for it, and the rope,
// with neither, shows none.
TEST(Item, LoadsItsFieldsAndShowsAScopeForACloseUpOrWhenAsked) {
  Story story;
  struct Case {
    std::string file;
    std::string id;
    bool scope;
  };
  const Case cases[] = {
      {"Key", "key", true},    // has a close-up picture
      {"Lamp", "lamp", true},  // asks for the icon
      {"Rope", "rope", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Item& item = story.item(c.file);
    EXPECT_EQ(item.Id(), c.id);
    EXPECT_EQ(item.ShouldShowScope(), c.scope);
  }
  const Item& key = story.item("Key");
  EXPECT_EQ(key.Label(), "ITEM_KEY");
  EXPECT_EQ(key.inventorySprite.path, "Assets/Game/Pictures/Key.png");
  ASSERT_EQ(key.onSelect.size(), 1u);
  EXPECT_EQ(key.onSelect[0]->description, "Look at the key");
  // Asserted because the next line reads through the pointer.
  ASSERT_NE(key.onSelect[0]->reactionCollection, nullptr);
  EXPECT_EQ(key.onSelect[0]->reactionCollection->reactions.size(), 1u);
  EXPECT_TRUE(key.onDeselect.empty());
  // The result points at the item's own lists, select before deselect. The empty deselect list is
  // included too, so callers must expect lists without operations.
  EXPECT_EQ(key.AllOperations(), (std::vector<const std::vector<Operation*>*>{&key.onSelect, &key.onDeselect}));
  EXPECT_EQ(story.item("Lamp").zoomScene.ScenePath(), Scene("Dock"));
}

TEST(OtherGameMetadata, LoadsEveryField) {
  Story story;
  const auto& main = *story.assets.Load<OtherGameMetadata>("Assets/Game/Games/Marrowlight.asset");
  EXPECT_TRUE(main.isMainEntryGameToTheSeries);
  EXPECT_EQ(main.series, OrvoGamesSeries::Marrowlight);
  EXPECT_EQ(main.promoImage.path, "Assets/Game/Pictures/Promo.png");
  EXPECT_EQ(main.bundleId, "com.orvo.marrowlight");
  EXPECT_EQ(main.kochavaAndroidId, "koandroid");
  EXPECT_EQ(main.appleAppId, "123456");
  EXPECT_EQ(main.kochavaAppleId, "koapple");
  const auto& other = *story.assets.Load<OtherGameMetadata>("Assets/Game/Games/Dunmere.asset");
  EXPECT_FALSE(other.isMainEntryGameToTheSeries);
  EXPECT_EQ(other.series, OrvoGamesSeries::Dunmere);
  // A missing store id loads as an empty string; the platform test below relies on this to find
  // the game unavailable there.
  EXPECT_TRUE(other.appleAppId.empty());
}

// Covers errors found at different stages: a field that is absent, null or points nowhere, a scene
// file that does not exist, and a duplicate that shows only when the list is compared as a whole.
// List positions count from zero, so `items[2]` is the third item.
TEST(StoryContent, BadRecordsAreLoadErrorsNamingTheirFileRecordAndField) {
  struct Case {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string problem;
  };
  const Case cases[] = {
      {"MissingScene", "Chapter", "mainScenes[1].sceneReference",
       "the scene file `Assets/Game/Scenes/Nowhere.scene` does not exist (neither in the content nor in its bundles)"},
      {"SceneEntryWithoutScene", "Chapter", "zoomScenes[0].sceneReference",
       "a chapter's scene entry names its scene: {\"scene\": \"Assets/…/Name.scene\"}"},
      // The third item is referred to by its id, found only once the whole file is read.
      {"ItemUsedTwice", "Chapter", "items[2]", "the item id `key` is used twice in this chapter (also by items[1])"},
      {"StoryWithoutCatalogue", "StoryBundle", "variables", "required field is missing"},
      {"StoryWithNullCatalogue", "StoryBundle", "variables",
       "a story bundle needs the catalogue of its story variables"},
      {"StoryWithMissingCatalogue", "StoryBundle", "variables",
       "dangling reference: the file `Assets/Game/Stories/Catalogue.asset` does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new story for each row, so no failed load can affect the next one.
    Story story;
    const std::string file = "Assets/Game/Bad/" + c.file + ".asset";
    try {
      // Loaded without naming a type, since the table mixes chapters and story bundles.
      story.assets.Load(file);
      ADD_FAILURE() << "loaded";
    } catch (const content::LoadError& error) {
      EXPECT_EQ(error.file(), file);
      EXPECT_EQ(error.objectPath(), c.objectPath);
      EXPECT_EQ(error.field(), c.field);
      EXPECT_EQ(error.problem(), c.problem);
      // The full text is made of the four parts above it, for instance
      // `Assets/Game/Bad/StoryWithoutCatalogue.asset: StoryBundle: field `variables`: required
      // field is missing`.
      EXPECT_EQ(std::string(error.what()), file + ": " + c.objectPath + ": field `" + c.field + "`: " + c.problem);
    }
  }
}

TEST(SceneWithType, ValidatesAndFixesItsPathAgainstItsReference) {
  Story story;
  const SceneWithType& current = *story.chapter(1).mainScenes[0];
  // This entry's own path and its reference agree, so there is nothing to report.
  EXPECT_NO_THROW(current.Validate());
  // Entries are authored records; the authoring tools fix their own copy.
  SceneWithType renamed;
  renamed.sceneReference = content::SceneRef{Scene("Dock")};
  // The reference already names `Dock` while the entry's own path still has the old name. The own
  // path is the one `ScenePath` returns, so the mismatch matters to every lookup.
  renamed.scenePath = Scene("DockBeforeRename");
  try {
    renamed.Validate();
    ADD_FAILURE() << "no error";
  } catch (const SceneNameWasChangedAndNotAppliedToSceneWithTypeException& error) {
    EXPECT_EQ(error.previousPath(), Scene("DockBeforeRename"));
    EXPECT_EQ(error.currentPath(), Scene("Dock"));
    EXPECT_EQ(std::string(error.what()), "Scene name was changed `" + Scene("DockBeforeRename") + "` to `" +
                                             Scene("Dock") +
                                             "` and not applied to scene with name. Go to this chapter and click "
                                             "'Update Scene names'.");
  }

  log::CaptureSink log;
  // Takes over the reference's path, logs the change and returns true to say that the entry was
  // altered.
  EXPECT_TRUE(renamed.FixPath());
  EXPECT_EQ(renamed.ScenePath(), Scene("Dock"));
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"Fixed path `" + Scene("DockBeforeRename") + "` to `" + Scene("Dock") + "`."}));
  // Emptied so that the check below sees only what the second call logs.
  log.Clear();
  // A second call finds both paths equal, returns false and stays silent, so fixing can be
  // repeated without effect.
  EXPECT_FALSE(renamed.FixPath());
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_NO_THROW(renamed.Validate());

  // With neither a reference nor a path there is nothing to compare, and the error is a different
  // one from the rename.
  SceneWithType blank;
  try {
    blank.Validate();
    ADD_FAILURE() << "no error";
  } catch (const ValidateException& error) {
    EXPECT_STREQ(error.what(), "Scene path is not set, please reset scene reference / scene addressable");
  }
}

// The two phone platforms have a store; all others count as unhandled. There the link and the
// availability throw, while the tracking id only warns and comes back empty.
TEST(OtherGameMetadata, StoreLinksAndKochavaIdsFollowThePlatform) {
  Story story;
  const auto& main = *story.assets.Load<OtherGameMetadata>("Assets/Game/Games/Marrowlight.asset");
  const auto& other = *story.assets.Load<OtherGameMetadata>("Assets/Game/Games/Dunmere.asset");
  using engine::RuntimePlatform;
  EXPECT_EQ(main.StoreUrl(RuntimePlatform::IPhonePlayer), "https://apps.apple.com/app/id123456");
  EXPECT_EQ(main.StoreUrl(RuntimePlatform::Android),
            "https://play.google.com/store/apps/details?id=com.orvo.marrowlight");
  EXPECT_TRUE(main.IsAvailableOnPlatform(RuntimePlatform::IPhonePlayer));
  EXPECT_TRUE(main.IsAvailableOnPlatform(RuntimePlatform::Android));
  // This game has no Apple id, so it is unavailable on that platform, which is an ordinary false
  // and not an error.
  EXPECT_FALSE(other.IsAvailableOnPlatform(RuntimePlatform::IPhonePlayer));
  EXPECT_EQ(main.GetKochavaGuid(RuntimePlatform::IPhonePlayer), "koapple");
  EXPECT_EQ(main.GetKochavaGuid(RuntimePlatform::Android), "koandroid");

  // An id is a query value, never more of the address.
  OtherGameMetadata odd;
  odd.bundleId = "com.orvo.x&id=evil #1";
  odd.appleAppId = "12/../34";
  EXPECT_EQ(odd.StoreUrl(RuntimePlatform::Android),
            "https://play.google.com/store/apps/details?id=com.orvo.x%26id%3Devil%20%231");
  EXPECT_EQ(odd.StoreUrl(RuntimePlatform::IPhonePlayer), "https://apps.apple.com/app/id12%2F..%2F34");
  // A blank Android id: not available there.
  EXPECT_FALSE(OtherGameMetadata().IsAvailableOnPlatform(RuntimePlatform::Android));

  for (const RuntimePlatform platform : {RuntimePlatform::LinuxEditor, RuntimePlatform::WebGL}) {
    const std::string name(engine::PlatformName(platform));
    SCOPED_TRACE(name);
    try {
      // The two throwing calls have separate `try` blocks, because the first exception would
      // otherwise skip the second call. Their messages differ as well.
      main.StoreUrl(platform);
      ADD_FAILURE() << "no error";
    } catch (const GameLogicException& error) {
      EXPECT_EQ(std::string(error.what()), "Platform unhandled: " + name);
    }
    try {
      main.IsAvailableOnPlatform(platform);
      ADD_FAILURE() << "no error";
    } catch (const GameLogicException& error) {
      EXPECT_EQ(std::string(error.what()), "Unhandled case: " + name);
    }
    // Created after the throwing calls and anew for each platform, so it holds only the warning of
    // the call below.
    log::CaptureSink log;
    // An empty optional, not an empty string, marks a platform that has no id.
    EXPECT_EQ(main.GetKochavaGuid(platform), std::nullopt);
    EXPECT_EQ(log.Texts(log::Level::Warning),
              (std::vector<std::string>{"Platform `" + name + "` not supported when getting kochava guid."}));
  }
}

}  // namespace
}  // namespace orvo
