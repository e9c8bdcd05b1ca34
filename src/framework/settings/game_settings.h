#pragma once
// The game's authored settings record, "Game Settings" in the built-in resources: its chapters
// and story bundles, the special scenes, languages and translation table, feature switches,
// default pictures and templates, and the games of the series.
//
// The record is data. Its fields that hold records of higher layers (chapters, story bundles, the
// variable catalogue, operations, game metadata) are declared here and read, and looked up, by the
// layers that own those records: the chapter lookups by scene path and item are in
// scenes/chapter_lookup.h, the default reactions in interaction/operation_type.h. Fields whose
// types belong to parts of the game not built yet are kept as authored (content::PendingField).
// Not here yet, for the same reason: GetTranslationFile and ReloadTranslationFile (need the
// translation table).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/animator_controller.h"
#include "content/field_reader.h"
#include "content/record.h"
#include "content/references.h"
#include "framework/event_types.h"
#include "platform/engine/application.h"

namespace orvo {

class AllLevelsVariables;
class Chapter;
class InteractableIAndIcons;
class Operation;
class OperationTypeAndReaction;
class OtherGameMetadata;
class StoryBundle;

// The Firebase project used for sign-in. Written inline in the settings.
class FirebaseAppCredentials : public content::Record {
 public:
  std::string ApiKey;
  std::string ProjectId;
  std::string androidAppId;
  std::string iOSAppId;
};

class GameSettings : public content::Record {
 public:
  static constexpr std::string_view RESOURCE_NAME = "Game Settings";

  // The held record: loaded from the built-in resources by RESOURCE_NAME when none is held or the
  // record database it came from was replaced. Null when there is no such resource (or no database
  // is installed); a resource that exists but is malformed throws content::LoadError.
  static const GameSettings* Instance();
  // As Instance(), but a missing resource throws FrameworkException
  // "Resource `Game Settings` is missing from the built-in resources.".
  static const GameSettings& InstanceOrThrow();
  // Forgets the held record, so the next Instance() loads again.
  static void ResetInstanceForTests();

  // In story order; the first is where a new game starts.
  std::vector<const Chapter*> chapters;
  std::vector<const StoryBundle*> storyBundles;
  bool skipMainMenuAndStartGameWhenGameLaunched = false;
  bool useLoadingSceneNotTemplate = false;
  content::SceneRef termsAndPrivacyScene;
  content::SceneRef persistentScene;
  content::SceneRef mainMenuScene;
  content::SceneRef pauseScene;
  content::SceneRef pagerScene;
  content::SceneRef crossPromoScene;
  content::SceneRef rateTheGameScene;
  content::SceneRef genericInventoryScene;
  content::SceneRef missionSelectScene;
  content::SceneRef backgroundInteractablesScene;
  content::SceneRef loaderScene;
  content::SceneRef storyBundleDetailsScene;
  content::TextAsset translationFile;
  std::vector<engine::SystemLanguage> languages;  // by name in content
  const AllLevelsVariables* globalVariables = nullptr;  // the global variables' catalogue
  float hintLoadTimeSeconds = 1.0f;
  std::string submodulePath = "Orvo Engine Submodule/";
  // The folder of the game's scenes ("Assets/MyGame/"). Every game names its own; no folder can be
  // guessed from the record, so it is empty when not authored.
  std::string gamePath;
  // Written inline, {"type": "OperationTypeAndReaction", "operationType": …, "reactions": […]}.
  std::vector<const OperationTypeAndReaction*> defaultReactions;
  content::AssetPath defaultInteractableIconSprite;
  // What an interaction icon is given when its authoring reset adds its renderer and animator.
  const content::AnimatorController* defaultInteractableIconAnimator = nullptr;
  content::AssetPath overrideDefaultReturnFromIcon;
  // Authoring defaults the game logic never reads.
  content::PendingField playerAnimator;
  content::PendingField playerSkeletonData;
  content::PendingField defaultClickSfxObject;
  content::PendingField defaultPickupSfxObject;
  content::PendingField defaultPlayerCharacter;
  content::AssetPath defaultItemSprite;
  content::AssetPath defaultCharacterSprite;
  content::AssetPath defaultHintSprite;
  content::AssetPath defaultPlaceholderSprite;
  content::AssetPath defaultTriangleSprite;
  content::AssetPath defaultCircleSprite;
  content::AssetPath defaultSquareSprite;
  content::TemplateRef gameSpecificComponent;
  bool enableTestItemNotInTwoChapters = true;
  bool enableTranslationChecks = true;
  content::TemplateRef mainMenuTemplate;
  content::TemplateRef loadingBarTemplate;
  content::TemplateRef canvasTemplate;
  // A picture per interaction icon kind (read by the interaction layer).
  const InteractableIAndIcons* interactableAndIcons = nullptr;
  const OtherGameMetadata* currentGame = nullptr;
  std::vector<const OtherGameMetadata*> otherGames;
  bool enableCloudGames = true;
  std::vector<content::SceneRef> scenesThatDisablePauseScreen;
  const FirebaseAppCredentials* firebaseAuthCredentials = nullptr;
  // Authoring-tool state.
  std::string scenePathToOpen;
  SceneType sceneTypeToOpen = SceneType::MainMenu;
  std::string lastSelectedSceneObjectPath;
  std::string amplitudeId;
  bool conversationDarkensTheScreen = true;
  bool enableTimelineService = false;
  // What a click with an item runs on an object that is usable, just not with that item: the
  // first while a zoom is open, the second otherwise.
  const Operation* defaultOperationOnItemUseZoom = nullptr;
  const Operation* defaultOperationOnItemUse = nullptr;

  // Throws GameLogicException when no chapter is listed.
  const Chapter& FirstChapter() const;
};

}  // namespace orvo
