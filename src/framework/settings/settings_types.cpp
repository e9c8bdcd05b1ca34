/*
 * Teaches the content system to build the settings records: a registration call ties each type's
 * content name to a function that fills it field by field from a `FieldReader`. Plain fields go
 * straight through `Read`, while the two enum-valued fields, the languages and the scene type,
 * take helpers. The game settings are filled only in part here, and the view is registered as a
 * component with nothing to read.
 */
#include "framework/settings/settings_types.h"

#include <string>
#include <vector>

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "framework/settings/framework_settings.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_view.h"

namespace orvo {

namespace {

using content::FieldReader;

// Languages are written by name; an unknown name is a load error at its place in the list.
void ReadLanguages(FieldReader& r, std::vector<engine::SystemLanguage>& languages) {
  // The names go into a temporary list because the record stores enum values, which
  // `ParseLanguage` yields one name at a time.
  std::vector<std::string> names;
  r.Read("languages", names);
  // Clearing first leaves just the languages read here, in their listed order, instead of adding
  // to what the record already held.
  languages.clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto language = engine::ParseLanguage(names[i]);
    // The index is zero-based: with two names of which the second is unknown, the error is placed
    // at `languages[1]`.
    if (!language)
      r.Fail("languages[" + std::to_string(i) + "]",
             "unknown language `" + names[i] + "`; languages are named as in \"English\", \"German\", \"Unknown\"");
    languages.push_back(*language);
  }
}

// The fields whose records belong to higher layers are read there (their Register*SettingsFields).
void ReadGameSettings(GameSettings& s, FieldReader& r) {
  // This function leaves `chapters`, `storyBundles`, `globalVariables`, `defaultReactions`,
  // `interactableAndIcons`, `currentGame`, `otherGames`, `defaultOperationOnItemUseZoom` and
  // `defaultOperationOnItemUse` untouched, so they stay empty or null until their own layers fill
  // them. A new member needs a read here or there, or it keeps its in-class default.
  r.Read("skipMainMenuAndStartGameWhenGameLaunched", s.skipMainMenuAndStartGameWhenGameLaunched);
  r.Read("useLoadingSceneNotTemplate", s.useLoadingSceneNotTemplate);
  r.Read("termsAndPrivacyScene", s.termsAndPrivacyScene);
  r.Read("persistentScene", s.persistentScene);
  r.Read("mainMenuScene", s.mainMenuScene);
  r.Read("pauseScene", s.pauseScene);
  r.Read("pagerScene", s.pagerScene);
  r.Read("crossPromoScene", s.crossPromoScene);
  r.Read("rateTheGameScene", s.rateTheGameScene);
  r.Read("genericInventoryScene", s.genericInventoryScene);
  r.Read("missionSelectScene", s.missionSelectScene);
  r.Read("backgroundInteractablesScene", s.backgroundInteractablesScene);
  r.Read("loaderScene", s.loaderScene);
  r.Read("storyBundleDetailsScene", s.storyBundleDetailsScene);
  r.Read("translationFile", s.translationFile);
  ReadLanguages(r, s.languages);
  r.Read("hintLoadTimeSeconds", s.hintLoadTimeSeconds);
  // Checked after the read, so the test sees the value the record will hold; the in-class default
  // of 1.0 meets the bound of 0.0.
  r.ExpectAtLeast("hintLoadTimeSeconds", s.hintLoadTimeSeconds, 0.0f, "a duration");
  r.Read("submodulePath", s.submodulePath);
  r.Read("gamePath", s.gamePath);
  r.Read("defaultInteractableIconSprite", s.defaultInteractableIconSprite);
  r.Read("defaultInteractableIconAnimator", s.defaultInteractableIconAnimator);
  r.Read("overrideDefaultReturnFromIcon", s.overrideDefaultReturnFromIcon);
  r.Read("playerAnimator", s.playerAnimator);
  r.Read("playerSkeletonData", s.playerSkeletonData);
  r.Read("defaultClickSfxObject", s.defaultClickSfxObject);
  r.Read("defaultPickupSfxObject", s.defaultPickupSfxObject);
  r.Read("defaultPlayerCharacter", s.defaultPlayerCharacter);
  r.Read("defaultItemSprite", s.defaultItemSprite);
  r.Read("defaultCharacterSprite", s.defaultCharacterSprite);
  r.Read("defaultHintSprite", s.defaultHintSprite);
  r.Read("defaultPlaceholderSprite", s.defaultPlaceholderSprite);
  r.Read("defaultTriangleSprite", s.defaultTriangleSprite);
  r.Read("defaultCircleSprite", s.defaultCircleSprite);
  r.Read("defaultSquareSprite", s.defaultSquareSprite);
  r.Read("gameSpecificComponent", s.gameSpecificComponent);
  r.Read("enableTestItemNotInTwoChapters", s.enableTestItemNotInTwoChapters);
  r.Read("enableTranslationChecks", s.enableTranslationChecks);
  r.Read("mainMenuTemplate", s.mainMenuTemplate);
  r.Read("loadingBarTemplate", s.loadingBarTemplate);
  r.Read("canvasTemplate", s.canvasTemplate);
  r.Read("enableCloudGames", s.enableCloudGames);
  r.Read("scenesThatDisablePauseScreen", s.scenesThatDisablePauseScreen);
  r.Read("firebaseAuthCredentials", s.firebaseAuthCredentials);
  r.Read("scenePathToOpen", s.scenePathToOpen);
  ReadSceneType(r, "sceneTypeToOpen", s.sceneTypeToOpen);
  r.Read("lastSelectedSceneObjectPath", s.lastSelectedSceneObjectPath);
  r.Read("amplitudeId", s.amplitudeId);
  r.Read("conversationDarkensTheScreen", s.conversationDarkensTheScreen);
  r.Read("enableTimelineService", s.enableTimelineService);
}

}  // namespace

void RegisterSettingsTypes(content::TypeRegistry& registry) {
  // The registered name has no space, unlike `RESOURCE_NAME`: one names the type, the other finds
  // the resource.
  registry.Record<GameSettings>("GameSettings", ReadGameSettings);
  registry.Record<FrameworkSettings>("FrameworkSettings", [](FrameworkSettings& s, FieldReader& r) {
    r.Read("frameworkTranslationFile", s.frameworkTranslationFile);
    r.Read("regularConversation", s.regularConversation);
    r.Read("largeTemplateConversation", s.largeTemplateConversation);
  });
  // `GameSettings` points to this record from `firebaseAuthCredentials`, so it gets a content name
  // and a reader of its own.
  registry.Record<FirebaseAppCredentials>("FirebaseAppCredentials", [](FirebaseAppCredentials& c, FieldReader& r) {
    r.Read("ApiKey", c.ApiKey);
    r.Read("ProjectId", c.ProjectId);
    r.Read("androidAppId", c.androidAppId);
    r.Read("iOSAppId", c.iOSAppId);
  });
  registry.Component<GameSettingsView>("GameSettingsView");
}

}  // namespace orvo
