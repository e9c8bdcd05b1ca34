/*
 * Checks how the settings records are read from content and how the shared instances are found.
 * `SettingsContent` supplies a database over authored assets, from which the tests load records
 * directly or which they install as the built-in resources. The shared instances are process-wide
 * state held by the settings classes, so tests that install a database start with a
 * `ResourcesGuard`, which clears that state before and after them.
 */
#include "framework/settings/game_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/load_error.h"
#include "content/resources.h"
#include "framework/exceptions.h"
#include "framework/settings/framework_settings.h"
#include "interaction/operation.h"
#include "scenes/chapter.h"
#include "state/variable_catalogue.h"
#include "support/settings_content.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using engine::SystemLanguage;
using test::ScenePath;
using test::SettingsContent;

// Takes a list of pointers to records. A null entry becomes `(null)`, so an unresolved reference
// shows up as a readable mismatch instead of a crash.
std::vector<std::string> Names(const auto& records) {
  std::vector<std::string> names;
  for (const auto* record : records) names.push_back(record ? record->name() : "(null)");
  return names;
}

// Whatever a test installs as the built-in resources is gone again afterwards, and so is the
// record the settings classes hold from it.
struct ResourcesGuard {
  // Clears at the start too, so a record that an earlier test caused to be held cannot answer for
  // this one.
  ResourcesGuard() { Reset(); }
  ~ResourcesGuard() {
    content::Resources::Install(nullptr);
    Reset();
  }
  // Each settings class holds a record of its own, so both have to be reset.
  static void Reset() {
    GameSettings::ResetInstanceForTests();
    FrameworkSettings::ResetInstanceForTests();
  }
};

// A content folder with nothing in it.
class EmptyFolder {
 public:
  std::string path() const { return folder_.path().string(); }

 private:
  test::TempFolder folder_{"orvo-settings"};
};

TEST(GameSettings, LoadsTheAuthoredFieldsAndDefaultsTheOmittedOnes) {
  SettingsContent content;
  const GameSettings& s = content.settings();

  EXPECT_EQ(Names(s.chapters), (std::vector<std::string>{"Chapter1", "Chapter2", "Chapter3", "Chapter4", "Chapter5"}));
  // Compares addresses: the chapter has to lead to the very bundle record that the settings list,
  // not to another with the same content.
  EXPECT_EQ(&s.chapters[0]->GetStoryBundle(s.storyBundles), s.storyBundles[0]);
  EXPECT_EQ(Names(s.storyBundles), (std::vector<std::string>{"Story1", "Story2"}));
  EXPECT_EQ(s.persistentScene.ScenePath(), ScenePath("Persistent"));
  EXPECT_EQ(s.mainMenuScene.ScenePath(), ScenePath("MainMenu"));
  EXPECT_EQ(s.pauseScene.ScenePath(), ScenePath("Pause"));
  EXPECT_EQ(s.pagerScene.ScenePath(), ScenePath("Pager"));
  EXPECT_EQ(s.missionSelectScene.ScenePath(), ScenePath("MissionSelect"));
  EXPECT_EQ(s.translationFile.path, "Assets/Game/Translations.txt");
  EXPECT_TRUE(s.translationFile.text().starts_with("label;comment;English;German;French\n"));
  EXPECT_EQ(s.languages, (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::German,
                                                        SystemLanguage::French}));
  EXPECT_FLOAT_EQ(s.hintLoadTimeSeconds, 2.5f);
  EXPECT_EQ(s.gamePath, "Assets/Game/");
  EXPECT_EQ(s.defaultInteractableIconSprite.path, "Assets/Game/Pictures/Icon.png");
  EXPECT_EQ(s.gameSpecificComponent.path, "Assets/Game/Templates/Root.template");
  EXPECT_EQ(s.mainMenuTemplate.path, "Assets/Game/Templates/MainMenu.template");
  // Asserted, since the next line reads through the pointer; the same goes for the other pointers
  // and lists checked this way.
  ASSERT_NE(s.currentGame, nullptr);
  EXPECT_EQ(s.currentGame->bundleId, "com.orvo.marrowlight");
  ASSERT_EQ(s.otherGames.size(), 1u);
  EXPECT_EQ(s.otherGames[0]->series, OrvoGamesSeries::Dunmere);
  EXPECT_FALSE(s.enableCloudGames);
  EXPECT_EQ(s.scenesThatDisablePauseScreen,
            (std::vector<content::SceneRef>{{ScenePath("Pause")}, {ScenePath("MainMenu")}}));
  ASSERT_NE(s.firebaseAuthCredentials, nullptr);
  EXPECT_EQ(s.firebaseAuthCredentials->ApiKey, "key-1");
  EXPECT_EQ(s.firebaseAuthCredentials->ProjectId, "orvo-test");
  EXPECT_EQ(s.firebaseAuthCredentials->androidAppId, "1:2:android");
  EXPECT_EQ(s.firebaseAuthCredentials->iOSAppId, "1:2:ios");
  EXPECT_EQ(s.sceneTypeToOpen, SceneType::Zoom);
  EXPECT_EQ(s.amplitudeId, "amp-42");

  // Omitted here, and everything in a record that sets nothing: the defaults.
  const GameSettings& bare = content.Load<GameSettings>("Assets/Game/Bare Settings.asset");
  // These fields are set by neither record, so the same defaults are expected of both. The trace
  // names the asset that failed.
  for (const GameSettings* each : {&s, &bare}) {
    SCOPED_TRACE(each->file());
    EXPECT_FALSE(each->skipMainMenuAndStartGameWhenGameLaunched);
    EXPECT_FALSE(each->useLoadingSceneNotTemplate);
    EXPECT_EQ(each->submodulePath, "Orvo Engine Submodule/");
    EXPECT_TRUE(each->enableTestItemNotInTwoChapters);
    EXPECT_TRUE(each->enableTranslationChecks);
    EXPECT_TRUE(each->conversationDarkensTheScreen);
    EXPECT_FALSE(each->enableTimelineService);
    EXPECT_TRUE(each->termsAndPrivacyScene.empty());
    EXPECT_TRUE(each->loaderScene.empty());
    EXPECT_TRUE(each->canvasTemplate.empty());
    EXPECT_TRUE(each->defaultSquareSprite.empty());
    EXPECT_TRUE(each->playerAnimator.empty());
    EXPECT_TRUE(each->scenePathToOpen.empty());
  }
  // From here on come fields the main record does set, so only the bare one can show their
  // defaults: the hint time is 1 where the main record has 2.5, and cloud games are on where it
  // turns them off.
  EXPECT_TRUE(bare.chapters.empty());
  EXPECT_TRUE(bare.languages.empty());
  EXPECT_FLOAT_EQ(bare.hintLoadTimeSeconds, 1.0f);
  EXPECT_TRUE(bare.gamePath.empty());
  EXPECT_TRUE(bare.enableCloudGames);
  EXPECT_EQ(bare.currentGame, nullptr);
  EXPECT_EQ(bare.firebaseAuthCredentials, nullptr);
  EXPECT_EQ(bare.sceneTypeToOpen, SceneType::MainMenu);

  const auto& framework = content.Load<FrameworkSettings>("Assets/Resources/Framework Settings.asset");
  // The expected text reaches past the heading into the second line, whose `OK;` tells this
  // translation file from the game's, which has the same heading.
  EXPECT_TRUE(framework.frameworkTranslationFile.text().starts_with("label;comment;English;German;French\nOK;"));
  EXPECT_EQ(framework.regularConversation.path, "Assets/Engine/Windows/Regular.template");
  EXPECT_EQ(framework.largeTemplateConversation.path, "Assets/Engine/Windows/Large.template");
}

TEST(GameSettings, FieldsOfLaterLayersAreRealRecords) {
  SettingsContent content;
  const GameSettings& s = content.settings();
  // The default item-use operations are real records now.
  ASSERT_NE(s.defaultOperationOnItemUse, nullptr);
  // Reading a field through the pointer shows that the reference was resolved to a loaded record
  // with its contents.
  EXPECT_EQ(s.defaultOperationOnItemUse->description, "Use an item");
  // The zoom variant stays null although its neighbour is set: the one is not filled in from the
  // other.
  EXPECT_EQ(s.defaultOperationOnItemUseZoom, nullptr);
  // The catalogue of the global variables is a real record now.
  ASSERT_NE(s.globalVariables, nullptr);
  // The size is asserted first, because the next line takes element 0.
  ASSERT_EQ(s.globalVariables->globalCategory.conditions.size(), 1u);
  EXPECT_EQ(s.globalVariables->globalCategory.conditions[0].id, "metGuard");
  // So are the icons' pictures, authored as none.
  EXPECT_EQ(s.interactableAndIcons, nullptr);
}

TEST(GameSettings, AnUnknownLanguageNameIsALoadErrorAtItsPlace) {
  SettingsContent content;
  try {
    // Goes to the asset database directly and has to throw; returning a record with the bad entry
    // dropped would reach the failure below.
    content.assets.Load<GameSettings>("Assets/Game/Bad/UnknownLanguage.asset");
    ADD_FAILURE() << "no error";
  } catch (const content::LoadError& error) {
    EXPECT_EQ(error.file(), "Assets/Game/Bad/UnknownLanguage.asset");
    // The index counts from zero, so this is the second language in the list. The error names the
    // exact entry and not just the field.
    EXPECT_EQ(error.field(), "languages[1]");
    EXPECT_NE(error.problem().find("unknown language `Klingon`"), std::string::npos) << error.problem();
  }
}

TEST(GameSettings, FirstChapterIsTheFirstListed) {
  SettingsContent content;
  const GameSettings& s = content.settings();
  // Same address, so the chapter is handed out by reference and not copied.
  EXPECT_EQ(&s.FirstChapter(), s.chapters[0]);
  // The bare record lists no chapters, and an empty list has to raise the game's own exception
  // instead of reading a first element that is not there.
  EXPECT_THROW(content.Load<GameSettings>("Assets/Game/Bare Settings.asset").FirstChapter(), GameLogicException);
}

TEST(GameSettings, InstanceIsLoadedByNameFromTheBuiltInResources) {
  ResourcesGuard guard;
  // Without installed resources the plain accessor answers null; the throwing one is tried further
  // down.
  EXPECT_EQ(GameSettings::Instance(), nullptr) << "nothing installed";

  SettingsContent content;
  content::Resources::Install(&content.assets);
  const GameSettings* settings = GameSettings::Instance();
  // The accessor has to find the same record that the database hands out when asked directly, not
  // a second load of it.
  EXPECT_EQ(settings, &content.settings());
  EXPECT_EQ(GameSettings::Instance(), settings);
  EXPECT_EQ(&GameSettings::InstanceOrThrow(), settings);
  EXPECT_EQ(FrameworkSettings::Instance(),
            &content.Load<FrameworkSettings>("Assets/Resources/Framework Settings.asset"));

  // Another database replaces the one the held records came from; this one has no resources.
  EmptyFolder empty;
  // A complete database over an empty folder: it can be installed like the first but has no
  // settings to find.
  SettingsContent other(empty.path());
  content::Resources::Install(&other.assets);
  // Nothing was reset in between, so a null here shows that installing another database makes the
  // settings classes let go of the records they held.
  EXPECT_EQ(GameSettings::Instance(), nullptr);
  EXPECT_EQ(FrameworkSettings::Instance(), nullptr);
  // Pairs each throwing accessor with its full message, so one loop covers both classes and checks
  // that each names its own resource.
  const std::pair<std::function<void()>, std::string> missing[] = {
      {[] { GameSettings::InstanceOrThrow(); }, "Resource `Game Settings` is missing from the built-in resources."},
      {[] { FrameworkSettings::InstanceOrThrow(); },
       "Resource `Framework Settings` is missing from the built-in resources."},
  };
  for (const auto& [use, message] : missing) {
    try {
      use();
      ADD_FAILURE() << "no error for " << message;
    } catch (const FrameworkException& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }

  // The first database was alive all along, so going back to it has to yield the very same record
  // as before.
  content::Resources::Install(&content.assets);
  EXPECT_EQ(GameSettings::Instance(), settings);
}

TEST(GameSettings, ADatabaseMadeWhereTheOldOneStoodIsStillANewOne) {
  ResourcesGuard guard;
  EmptyFolder empty;
  // The same storage holds one database, then another: the second takes the first one's address.
  std::optional<SettingsContent> content(std::in_place);
  content::Resources::Install(&content->assets);
  ASSERT_NE(GameSettings::Instance(), nullptr);
  // Uninstalled before the object is destroyed, so the resources never refer to a database that
  // has been freed.
  content::Resources::Install(nullptr);
  content.reset();
  // Built in the storage that `reset` has just vacated, so the new database has the old one's
  // address. A holder that recognised its database by address alone would take the two for one.
  content.emplace(empty.path());
  content::Resources::Install(&content->assets);
  // The new database is over an empty folder, so anything but null must be the record held from
  // the first one.
  EXPECT_EQ(GameSettings::Instance(), nullptr) << "kept a record of the database that was freed";
}

}  // namespace
}  // namespace orvo
