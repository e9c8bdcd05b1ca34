#pragma once
// The one place that opens, closes and unloads the game's scenes, and what the rest of the game
// asks of it.
//
// Every scene is loaded additively beside the persistent scene that holds the controller's view.
// The controller keeps at most one open scene of each kind: a main scene (main menu, regular
// scene, cutscene) replaces whatever is open, close-ups, the pager and the pause screen open on top
// of it. Main-menu and regular scenes open behind a fade; scenes of chapters that use content
// bundles are downloaded first, with their progress on the dispatcher. Every opening and closing is
// announced on GameEvents.
//
// A path moves through the bookkeeping as: requested (recorded in `sceneTypes` with its kind, for
// good) -> opening -> opened (the value of its kind) -> closing -> gone. Refusals and failures
// inside a routine stop it at once and are logged by the routine scheduler; what was done before
// stays done.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/references.h"
#include "framework/event_types.h"
#include "platform/bundles/bundle_operation.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "services/opened_scene_types.h"
#include "services/wait_for_completion.h"

namespace orvo {

namespace engine {
class Engine;
}  // namespace engine
namespace mediation {
class Dispatcher;
}  // namespace mediation
namespace bundles {
class ContentBundles;
}  // namespace bundles

class Chapter;
class GameSettings;
class IGameStateService;
class IAudioStopper;
class IPreferencesService;
class ISpriteAtlasReleaser;
class ITranslationService;
class Item;
class SceneControllerView;

// The playable scene on top: the highest playable priority among the open scenes (main menu,
// regular, cutscene, zoom, inner zoom, inventory zoom, in rising order). Both throw
// NoActivePlayableScenesException when no playable scene is open.
class IActivePlayableScene {
 public:
  virtual ~IActivePlayableScene() = default;
  virtual SceneType GetCurrentlyActivePlayableSceneType() const = 0;
  virtual std::string GetCurrentlyActivePlayableScenePath() const = 0;
};

class ISceneController : public IActivePlayableScene {
 public:
  // A Zoom, InnerZoom or InventoryZoom scene is open.
  virtual bool IsAnyZoomOpen() const = 0;
  // The first loaded scene recorded as Regular; none when there is no such scene.
  virtual std::optional<std::string> GetCurrentRegularScenePath() const = 0;
  // The kind recorded for the path (looked up unchanged); Unknown when none is.
  virtual SceneType GetSceneType(const std::string& scenePath) const = 0;
  virtual bool IsOpening(SceneType sceneType) const = 0;
  virtual bool IsOpened(SceneType sceneType) const = 0;
  virtual bool IsOpenedOrOpening(SceneType sceneType) const = 0;
  // The path of the last loaded scene whose kind is a close-up; none before the first.
  virtual std::optional<std::string> GetLastZoomScenePath() const = 0;
};

// Which playable kind is on top when several are open; -1 for the kinds that never count.
int PlayablePriority(SceneType type);

// The controller of the running game. Its view (SceneControllerView, in the persistent scene)
// makes it when it awakes and holds the authored fade; the controller's routines run on the view,
// so they end with it. The context binds the running controller behind ISceneController and
// IOpenedSceneTypes.
class SceneController final : public ISceneController, public IOpenedSceneTypes {
 public:
  explicit SceneController(SceneControllerView& view);
  ~SceneController() override;
  SceneController(const SceneController&) = delete;
  SceneController& operator=(const SceneController&) = delete;

  // The controller of the running game; null while none exists.
  static SceneController* Instance();
  // Stops hearing the engine and the console, and is no longer the running controller; once only
  // takes effect.
  void Stop();

  // --- given by the mediator; each may stay null ---
  // Where the settings come from; null: the game state's, and without those
  // GameSettings::InstanceOrThrow().
  const GameSettings* gameSettings = nullptr;
  const IGameStateService* gameState = nullptr;
  ITranslationService* translationService = nullptr;
  // The framework's dispatcher for "BEFORE_SCENE_OPEN" and "DOWNLOADING_PROGRESS".
  mediation::Dispatcher* dispatcher = nullptr;
  IPreferencesService* preferences = nullptr;
  IAudioStopper* audio = nullptr;
  ISpriteAtlasReleaser* spriteAtlases = nullptr;
  // Null: bundles::ContentBundles::Current().
  bundles::ContentBundles* contentBundles = nullptr;

  // --- state ---
  // The last loaded scene whose kind is a close-up.
  std::optional<content::SceneRef> lastZoomSceneOpened;
  bool isFading = false;
  // Normalized path -> the kind it was first requested or loaded with; never shrinks.
  std::map<std::string, SceneType> sceneTypes;
  // Kind -> normalized path of its open scene.
  std::map<SceneType, std::string> openedScenes;
  std::map<std::string, SceneType> currentlyOpeningScenes;
  std::map<std::string, SceneType> currentlyClosingScenes;
  // Scenes loaded from content bundles, by path, to unload them again.
  std::map<std::string, bundles::BundleSceneHandle> sceneInstances;
  // The download size of the last bundle scene asked for.
  std::int64_t downloadSize = 0;

  // --- ISceneController ---
  bool IsAnyZoomOpen() const override;
  std::optional<std::string> GetCurrentRegularScenePath() const override;
  SceneType GetCurrentlyActivePlayableSceneType() const override;
  std::string GetCurrentlyActivePlayableScenePath() const override;
  SceneType GetSceneType(const std::string& scenePath) const override;
  bool IsOpening(SceneType sceneType) const override;
  bool IsOpened(SceneType sceneType) const override;
  bool IsOpenedOrOpening(SceneType sceneType) const override;
  std::optional<std::string> GetLastZoomScenePath() const override;

  // --- IOpenedSceneTypes: the kinds in openedScenes whose scene is still loaded ---
  std::vector<SceneType> OpenedSceneTypes() const override;

  // Starts the opening routine on the controller and returns at once.
  void OpenScene(const content::SceneRef& scene, SceneType sceneType, bool withLoader);
  void OpenScene(const std::string& scenePath, SceneType sceneType, bool withLoader);
  // The opening routine itself, for a caller that waits for it.
  engine::Routine OpenSceneRoutine(std::string scenePathArg, SceneType sceneType, bool withLoader);
  // Starts closing the open scene of that kind (or, failing that, a loaded scene of that kind);
  // the result finishes once the scene is unloaded. None when there is nothing to close (logged).
  // Throws OrvoEngineException when no scene of the kind exists or it is still opening.
  std::optional<WaitForCompletion> CloseScene(SceneType sceneType);
  // Unloads by path, without the closing announcements.
  WaitForCompletion UnloadScene(const std::string& scenePath);

  bool IsMainMenuOpen() const { return openedScenes.contains(SceneType::MainMenu); }
  bool IsCutsceneOpen() const { return openedScenes.contains(SceneType::Cutscene); }
  bool IsPauseSceneOpen() const { return IsOpenedOrOpening(SceneType::PauseScreen); }
  bool IsPagerOpenOrOpening() const { return IsOpenedOrOpening(SceneType::Pager); }
  // Exact comparison with the open paths.
  bool IsOpened(const std::string& scenePath) const;
  bool IsOpening(const std::string& scenePath) const;
  bool IsOpenedOrOpening(const std::string& scenePath) const;

  void GoBackToMainMenu();
  void RestartMainMenuAfterLanguageChange();
  engine::Routine RestartMainMenuAfterLanguageChangeRoutine();
  // Opens the item's close-up (or the generic inventory scene) as InventoryZoom.
  void ZoomAtItem(const Item& item);

  // The playable scene on top: (kind, path). Throws NoActivePlayableScenesException when none is
  // open.
  std::pair<SceneType, std::string> GetCurrentlyActivePlayableScene() const;

  // Appends the scene-file extension and puts "Assets/" in front when the path lacks either
  // (anywhere in it).
  static std::string NormalizeScenePath(std::string_view scenePath);
  // The file name without its extension.
  static std::string ResolveSceneNameFromPath(std::string_view scenePath);

  // The developer console's command: opens gamePath + "Scenes/" + sceneName without loader.
  void OpenSceneCommand(const std::string& sceneName, SceneType sceneType);

  // The chapter a scene belongs to for the chapter bookkeeping: the one that lists it (the rule of
  // FindChapterScene), else the first chapter for a scene that comes with the engine; null for a
  // blank path or none.
  const Chapter* FigureOutChapter(const std::string& scenePath) const;

  // Engine notifications. A loaded scene's kind is worked out once: the opening books take the
  // scene (a failure is logged), then a close-up becomes the last one opened.
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode loadSceneMode);
  void OnSceneUnloaded(const engine::Scene& scene);

  // Drops every opened, opening and closing entry, logging an informational error for each
  // dictionary that was not empty.
  void ResetOpeningOpenedClosingSceneVariables();

  // Moves the view's fade image's alpha to `finalAlpha` over at most its fadeDuration of scaled
  // time.
  engine::Routine Fade(float finalAlpha);

  // gameSettings, or the built-in resource.
  const GameSettings& Settings() const;

  static constexpr const char* kOpenSceneCommand = "OpenScene";

 private:
  bundles::ContentBundles& Bundles() const;
  // The steps of the opening routine: the checks before anything happens (the normalized path),
  // closing what a main scene replaces (remembering the main scene it replaces), the check that
  // the kind is free, the chapter change, and the load.
  std::string CheckOpening(const std::string& scenePathArg, SceneType sceneType);
  engine::Routine CloseMainScenes(std::string& previousMainScene);
  void CheckKindNotOpen(SceneType sceneType, const std::string& path) const;
  engine::Routine ChangeChapter(std::string previousMainScene, std::string path);
  engine::Routine Load(std::string path, SceneType sceneType);
  engine::Routine LoadFromBundles(std::string scenePath);
  void AcceptLoadedScene(engine::Scene& scene, engine::LoadSceneMode loadSceneMode, SceneType detected);
  engine::Routine WaitForUnload(std::optional<WaitForCompletion> wait);
  engine::Routine GoBackToMainMenuRoutine();
  engine::Routine OpenSceneFromItem(const Item* item);
  void StopAudio();
  // Drops a path whose load failed from the opening scenes and throws why.
  [[noreturn]] void AbandonOpening(const std::string& path, const std::string& why);
  void DispatchProgress(const bundles::BundleOperation* operation, bool withProgress);
  bool IsLoaded(const std::string& normalizedPath) const;
  // A scene's path as the engine reports it, normalized: how the engine's paths enter the
  // bookkeeping.
  static std::string PathOf(const engine::Scene& scene);
  float FadeAlpha() const;
  void SetFadeAlpha(float alpha);

  SceneControllerView& view_;
  engine::Engine& engine_;
  // The fade's alpha when no image is authored, so timing stays the same without one.
  float noImageAlpha_ = 0;
  engine::SubscriptionId loaded_ = 0;
  engine::SubscriptionId unloaded_ = 0;
  bool stopped_ = false;
};

}  // namespace orvo
