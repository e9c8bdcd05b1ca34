/*
 * Opens and closes scenes one kind at a time and keeps the maps that say which paths are opening,
 * open or closing. An opening runs as a routine: check, announce, fade out, close the old main
 * scenes, change chapter, load. The engine's load notification then moves the path from opening to
 * open and fades back in; its unload notification removes it again. The maps share normalized
 * paths, so a path must go through NormalizeScenePath before it is compared with them. Scenes load
 * either through the engine or from content bundles, and must be unloaded the same way.
 */
#include "scenes/scene_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "content/enum_names.h"
#include "content/text.h"
#include "framework/event_data.h"
#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "state/game_state_service.h"
#include "framework/settings/game_settings.h"
#include "inventory/item.h"
#include "platform/bundles/content_bundles.h"
#include "platform/engine/developer_console.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "scenes/chapter.h"
#include "scenes/chapter_lookup.h"
#include "scenes/scene_controller_hooks.h"
#include "scenes/scene_controller_view.h"
#include "scenes/scene_kind.h"
#include "scenes/scene_type_extensions.h"
#include "services/translation_service.h"
#include "state/global_settings.h"
#include "state/preferences_service.h"

namespace orvo {

using content::IsBlank;

namespace {

// Set by the constructor, so the newest controller wins, and cleared by Stop only if it still
// points at the one being stopped.
SceneController* instance = nullptr;

constexpr std::string_view kSceneExtension = ".scene";
constexpr std::string_view kAssets = "Assets/";
// Scenes that ship with the engine belong to the first chapter.
constexpr std::string_view kEngineScenes = "Orvo Engine Submodule";

// Opening one of these replaces what is on screen: OpenSceneRoutine closes the other scenes and
// may change the chapter first. The other kinds are laid over what is open.
bool IsMainKind(SceneType type) {
  return type == SceneType::MainMenu || type == SceneType::Regular || type == SceneType::Cutscene;
}


// Serves maps from kind to path as well as from path to kind, which is why keys and values both go
// through the same type test.
template <class K, class V>
std::string DictText(const std::map<K, V>& dict) {
  if (dict.empty()) return "<empty dict>";
  auto text = [](const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, SceneType>) {
      return SceneTypeName(value);
    } else {
      return std::string(value);
    }
  };
  std::string out;
  for (const auto& [key, value] : dict) {
    if (!out.empty()) out += ", ";
    out += "<`" + text(key) + "`: `" + text(value) + "`>";
  }
  return out;
}

// Runs an engine notification handler; what it throws is logged, as any failure in a callback.
template <class Fn>
void Reported(Fn&& handler) {
  try {
    handler();
  } catch (...) {
    log::Exception(std::current_exception());
  }
}

// Raises one of the closing events; a listener's failure is logged with it as the inner error and
// goes no further.
template <class Fn>
void RaiseLogged(const char* eventName, Fn&& raise) {
  try {
    raise();
  } catch (const std::exception&) {
    try {
      // Needs the exception that is being handled to nest it, so it must stay inside the outer
      // catch; the inner catch then picks up the pair for the log.
      std::throw_with_nested(OrvoEngineException(std::string("Exception occured on ") + eventName));
    } catch (...) {
      log::Exception(std::current_exception());
    }
  }
}

// Cannot overshoot: from 0 towards 1 in steps of 0.3 it gives 0.3, 0.6, 0.9 and then exactly 1,
// because the remaining 0.1 is within the step.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

// The higher number wins when several scenes are open, so a close-up hides the room beneath it
// from the "active scene" queries. A negative number marks a kind that cannot be the active
// playable scene.
int PlayablePriority(SceneType type) {
  switch (type) {
    case SceneType::MainMenu:
      return 0;
    case SceneType::Regular:
      return 1;
    case SceneType::Cutscene:
      return 2;
    case SceneType::Zoom:
      return 3;
    case SceneType::InnerZoom:
      return 4;
    case SceneType::InventoryZoom:
      return 5;
    default:
      return -1;
  }
}

SceneController::SceneController(SceneControllerView& view) : view_(view), engine_(view.engine()) {
  instance = this;
  engine::SceneManager& scenes = engine_.scenes();
  // OnSceneLoaded catches failures itself because it has work left to do after one; the unload
  // handler has none and is wrapped whole.
  loaded_ = scenes.sceneLoaded.Add([this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  unloaded_ = scenes.sceneUnloaded.Add([this](const engine::Scene& scene) { Reported([&] { OnSceneUnloaded(scene); }); });
  engine_.console().Register(
      kOpenSceneCommand,
      [this](const std::vector<std::string>& args) {
        // Throwing is how the command reports bad arguments; nothing has been opened at this
        // point.
        if (args.size() != 2) throw std::invalid_argument("usage: OpenScene SCENE_NAME SCENE_TYPE");
        SceneType type = SceneType::Unknown;
        if (!content::ParseEnumText(SceneTypeNames(), args[1], type))
          throw std::invalid_argument("OpenScene: `" + args[1] + "` is no scene type");
        OpenSceneCommand(args[0], type);
      },
      "OpenScene SCENE_NAME SCENE_TYPE: opens <game path>Scenes/SCENE_NAME as that kind");
}

SceneController::~SceneController() { Stop(); }

// May run more than once: the destructor calls it even after an explicit stop. The handlers and
// the console command capture this object, so they must be gone before it is.
void SceneController::Stop() {
  if (stopped_) return;
  stopped_ = true;
  engine::SceneManager& scenes = engine_.scenes();
  scenes.sceneLoaded.Remove(loaded_);
  scenes.sceneUnloaded.Remove(unloaded_);
  engine_.console().Unregister(kOpenSceneCommand);
  if (instance == this) instance = nullptr;
}

SceneController* SceneController::Instance() { return instance; }

// Settings set on the controller come first, then those of the game state, then the global ones,
// which throw when there are none.
const GameSettings& SceneController::Settings() const {
  if (gameSettings) return *gameSettings;
  if (gameState && gameState->GameSettings()) return *gameState->GameSettings();
  return GameSettings::InstanceOrThrow();
}

// Throws rather than return null, so the bundle code can use the result without a test.
bundles::ContentBundles& SceneController::Bundles() const {
  bundles::ContentBundles* found = contentBundles ? contentBundles : bundles::ContentBundles::Current();
  if (!found) throw OrvoEngineException("The content bundles are not available, so bundle scenes cannot open.");
  return *found;
}

// --- paths ---

std::string SceneController::NormalizeScenePath(std::string_view scenePath) {
  // Gives the form the maps are keyed by: "Scenes/Hall" becomes "Assets/Scenes/Hall.scene". A path
  // that already has both parts comes back unchanged, so normalizing twice does no harm.
  std::string path(scenePath);
  if (path.find(kSceneExtension) == std::string::npos) path += kSceneExtension;
  if (path.find(kAssets) == std::string::npos) path = std::string(kAssets) + path;
  return path;
}

// Drops the folders and the last extension only: "Assets/Scenes/Hall.v2.scene" gives "Hall.v2".
std::string SceneController::ResolveSceneNameFromPath(std::string_view scenePath) {
  const std::size_t slash = scenePath.rfind('/');
  std::string_view name = slash == std::string_view::npos ? scenePath : scenePath.substr(slash + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

std::string SceneController::PathOf(const engine::Scene& scene) { return NormalizeScenePath(scene.path()); }

// Asks the engine and not the maps, so it tells the truth while a notification is still on its
// way. The argument must already be normalized, or nothing matches.
bool SceneController::IsLoaded(const std::string& normalizedPath) const {
  for (const engine::Scene* scene : engine_.scenes().loadedScenes())
    if (PathOf(*scene) == normalizedPath) return true;
  return false;
}

// --- queries ---

bool SceneController::IsAnyZoomOpen() const {
  return openedScenes.contains(SceneType::Zoom) || openedScenes.contains(SceneType::InnerZoom) ||
         openedScenes.contains(SceneType::InventoryZoom);
}

std::optional<std::string> SceneController::GetCurrentRegularScenePath() const {
  // Goes by the loaded scenes and their recorded kinds, not by openedScenes, so a regular scene
  // that is being closed still counts until the engine has let it go.
  for (const engine::Scene* scene : engine_.scenes().loadedScenes()) {
    const std::string path = PathOf(*scene);
    if (const auto kind = sceneTypes.find(path); kind != sceneTypes.end() && kind->second == SceneType::Regular)
      return path;
  }
  return std::nullopt;
}

// Looks the text up as given; a path that is not normalized yields Unknown even if its scene is
// recorded.
SceneType SceneController::GetSceneType(const std::string& scenePath) const {
  const auto found = sceneTypes.find(scenePath);
  return found == sceneTypes.end() ? SceneType::Unknown : found->second;
}

// Uses the kind recorded for the path in sceneTypes, not the one stored with the opening.
bool SceneController::IsOpening(SceneType sceneType) const {
  return std::any_of(currentlyOpeningScenes.begin(), currentlyOpeningScenes.end(),
                     [&](const auto& entry) { return GetSceneType(entry.first) == sceneType; });
}

bool SceneController::IsOpened(SceneType sceneType) const {
  return std::any_of(openedScenes.begin(), openedScenes.end(),
                     [&](const auto& entry) { return GetSceneType(entry.second) == sceneType; });
}

bool SceneController::IsOpenedOrOpening(SceneType sceneType) const {
  return IsOpened(sceneType) || IsOpening(sceneType);
}

// Empty until a close-up has loaded. Unloading that close-up does not clear it.
std::optional<std::string> SceneController::GetLastZoomScenePath() const {
  if (!lastZoomSceneOpened) return std::nullopt;
  return lastZoomSceneOpened->ScenePath();
}

// Compares the path as given, while IsOpening below normalizes its argument first; pass a
// normalized path to get one meaning from both, and from IsOpenedOrOpening.
bool SceneController::IsOpened(const std::string& scenePath) const {
  return std::any_of(openedScenes.begin(), openedScenes.end(),
                     [&](const auto& entry) { return entry.second == scenePath; });
}

bool SceneController::IsOpening(const std::string& scenePath) const {
  return currentlyOpeningScenes.contains(NormalizeScenePath(scenePath));
}

bool SceneController::IsOpenedOrOpening(const std::string& scenePath) const {
  return IsOpened(scenePath) || IsOpening(scenePath);
}

std::vector<SceneType> SceneController::OpenedSceneTypes() const {
  // A scene that has just been unloaded no longer counts, even before its notification reached
  // the controller: whoever hears the notification first sees the same answer.
  std::vector<SceneType> kinds;
  kinds.reserve(openedScenes.size());
  for (const auto& [kind, path] : openedScenes)
    if (IsLoaded(path)) kinds.push_back(kind);
  return kinds;
}

std::pair<SceneType, std::string> SceneController::GetCurrentlyActivePlayableScene() const {
  const std::pair<const SceneType, std::string>* best = nullptr;
  // With a regular scene (1) and a zoom (3) open, the zoom is taken. Kinds with a negative
  // priority are passed over, so a map that holds nothing else ends in the exception.
  for (const auto& entry : openedScenes)
    if (PlayablePriority(entry.first) >= 0 && (!best || PlayablePriority(entry.first) > PlayablePriority(best->first)))
      best = &entry;
  if (!best) throw NoActivePlayableScenesException("No playable scene is open, only " + DictText(openedScenes) + ".");
  return {best->first, best->second};
}

SceneType SceneController::GetCurrentlyActivePlayableSceneType() const {
  return GetCurrentlyActivePlayableScene().first;
}

std::string SceneController::GetCurrentlyActivePlayableScenePath() const {
  return GetCurrentlyActivePlayableScene().second;
}

// The chapters' own scenes are searched first, and the first chapter is only the fallback for
// engine scenes. A blank path gives null, which ChangeChapter relies on when no main scene was
// open before.
const Chapter* SceneController::FigureOutChapter(const std::string& scenePath) const {
  if (IsBlank(scenePath)) return nullptr;
  const GameSettings& settings = Settings();
  if (const Chapter* chapter = FindChapterScene(settings, scenePath).chapter) return chapter;
  if (scenePath.find(kEngineScenes) != std::string::npos && !settings.chapters.empty()) return settings.chapters.front();
  return nullptr;
}

// --- opening ---

void SceneController::OpenScene(const content::SceneRef& scene, SceneType sceneType, bool withLoader) {
  OpenScene(scene.ScenePath(), sceneType, withLoader);
}

// Returns without waiting for the scene. The routine belongs to the view, and callers learn of the
// result through events or the query methods.
void SceneController::OpenScene(const std::string& scenePath, SceneType sceneType, bool withLoader) {
  engine_.routines().Start(view_, OpenSceneRoutine(scenePath, sceneType, withLoader));
}

void SceneController::OpenSceneCommand(const std::string& sceneName, SceneType sceneType) {
  // The game path must end with a slash: "Assets/Game/" and "Hall" give "Assets/Game/Scenes/Hall",
  // and the extension is added later by CheckOpening.
  OpenScene(Settings().gamePath + "Scenes/" + sceneName, sceneType, false);
}

// The path is taken by value because the routine goes on after the caller's string may be gone.
// The order of the steps matters: each relies on the state that the one before it left.
engine::Routine SceneController::OpenSceneRoutine(std::string scenePathArg, SceneType sceneType, bool withLoader) {
  const GameSettings& settings = Settings();
  // Loaded ahead of the announcement below, so that a bar living in the loader scene can already
  // hear it.
  if (withLoader && settings.useLoadingSceneNotTemplate) {
    const auto loader = engine_.scenes().LoadSceneAsync(settings.loaderScene.ScenePath(), engine::LoadSceneMode::Additive);
    co_await loader;
  }
  // Checked before the fade and the closing, so a refused request leaves the scenes that are open
  // untouched.
  const std::string path = CheckOpening(scenePathArg, sceneType);
  if (dispatcher) dispatcher->Dispatch(FrameworkEvents::BEFORE_SCENE_OPEN, BeforeSceneOpenEventData{withLoader, sceneType});
  // The screen is fully covered before anything is closed; AcceptLoadedScene uncovers it once the
  // new scene is in.
  if (SceneTypeExtensions::ShouldFade(sceneType)) co_await Fade(1);
  std::string previousMainScene;
  if (IsMainKind(sceneType)) co_await CloseMainScenes(previousMainScene);
  // Has to follow the closing: a new regular scene would otherwise be refused because of the one
  // it is about to replace.
  CheckKindNotOpen(sceneType, path);
  if (IsMainKind(sceneType)) co_await ChangeChapter(previousMainScene, path);
  co_await Load(path, sceneType);
}

std::string SceneController::CheckOpening(const std::string& scenePathArg, SceneType sceneType) {
  if (IsBlank(scenePathArg)) throw std::invalid_argument("Value cannot be null or empty. Parameter name: scenePath");
  std::string path = NormalizeScenePath(scenePathArg);
  // The first kind recorded for a path stays. It is also what OnSceneUnloaded later uses to find
  // the entry to remove.
  sceneTypes.try_emplace(path, sceneType);
  if (currentlyOpeningScenes.contains(path))
    throw OrvoEngineException("Will not open scene `" + path + "`, because are we currently opening it.");
  // A path that is still loaded but already closing gets through, so a scene can be requested
  // again while it is on its way out.
  if (IsLoaded(path) && !currentlyClosingScenes.contains(path))
    throw OrvoEngineException("Will not open the same scene `" + path + "` second time.");
  return path;
}

// Writes its result through a reference, which holds because OpenSceneRoutine awaits it and keeps
// the string in its own frame meanwhile.
engine::Routine SceneController::CloseMainScenes(std::string& previousMainScene) {
  if (const auto regular = openedScenes.find(SceneType::Regular); regular != openedScenes.end()) {
    // Copied before the close: unloading erases the entry, after which the iterator must not be
    // used. If a cutscene is open as well, its path replaces this one.
    previousMainScene = regular->second;
    co_await WaitForUnload(CloseScene(SceneType::Regular));
  }
  if (const auto cutscene = openedScenes.find(SceneType::Cutscene); cutscene != openedScenes.end()) {
    previousMainScene = cutscene->second;
    co_await WaitForUnload(CloseScene(SceneType::Cutscene));
  }
  // The kinds are copied first because each unload erases from openedScenes while this routine is
  // waiting.
  std::vector<SceneType> kinds;
  for (const auto& entry : openedScenes) kinds.push_back(entry.first);
  // Background interactables outlive a change of main scene; every other kind still in the list
  // goes.
  for (const SceneType kind : kinds)
    if (kind != SceneType::BackgroundInteractables) co_await WaitForUnload(CloseScene(kind));
}

void SceneController::CheckKindNotOpen(SceneType sceneType, const std::string& path) const {
  if (const auto open = openedScenes.find(sceneType); open != openedScenes.end())
    throw OrvoEngineException(fmt::format("Scene with type `{0}` was already opened {1}. Will not open second time: {2}",
                                          SceneTypeName(sceneType), open->second, path));
}

engine::Routine SceneController::ChangeChapter(std::string previousMainScene, std::string path) {
  const GameSettings& settings = Settings();
  const Chapter* previousChapter = FigureOutChapter(previousMainScene);
  const Chapter* newChapter = FigureOutChapter(path);
  const auto at = std::find(settings.chapters.begin(), settings.chapters.end(), newChapter);
  // -1 when the path belongs to no chapter or its chapter is not in the list, and then nothing is
  // unlocked.
  const int index = newChapter && at != settings.chapters.end() ? static_cast<int>(at - settings.chapters.begin()) : -1;
  if (index >= 0 && GlobalSettings::IsInstalled()) {
    GlobalSettings& global = GlobalSettings::Instance();
    // Only ever raises the count: entering the third chapter (index 2) makes it at least 3, and
    // going back to the first leaves it there.
    if (global.ChaptersUnlocked() < index + 1) global.SetChaptersUnlocked(index + 1);
  }
  // Skipped when no main scene was open before, as when starting from the main menu, and when the
  // chapter stays the same. Leaving for a scene without a chapter does count as a change.
  if (previousChapter && previousChapter != newChapter) {
    StopAudio();
    ResetOpeningOpenedClosingSceneVariables();
  }
  if (preferences) preferences->SetGameWasStarted();
  // Comes after the old scenes are gone, since their assets count as used until then.
  co_await engine_.UnloadUnusedAssets();
}

engine::Routine SceneController::Load(std::string path, SceneType sceneType) {
  GameEvents::current().BeforeSceneOpenEvent(ResolveSceneNameFromPath(path), sceneType);
  const bool fromBundles = UsesContentBundles(Settings(), path);
  // Must be set before the load starts: AcceptLoadedScene rejects a scene whose path is not in
  // this map.
  currentlyOpeningScenes[path] = sceneType;
  if (fromBundles) {
    co_await LoadFromBundles(path);
    co_return;
  }
  std::shared_ptr<engine::AsyncOperation> load;
  // A load can fail at two points: refused at once by an exception, or finished without success.
  // Both end in AbandonOpening so the path does not stay marked as opening.
  try {
    load = engine_.scenes().LoadSceneAsync(path, engine::LoadSceneMode::Additive);
  } catch (const std::exception& refused) {
    AbandonOpening(path, refused.what());
  }
  co_await load;
  if (!load->succeeded()) AbandonOpening(path, load->error());
}

// Goes through the bundles in order: initialize, ask the size, download, load the scene, keep its
// handle. The loading bar lives on the progress events sent along the way.
engine::Routine SceneController::LoadFromBundles(std::string scenePath) {
  bundles::ContentBundles& bundles = Bundles();
  co_await bundles.Initialize();
  const auto size = bundles.GetDownloadSize(scenePath);
  co_await size;
  log::Info(fmt::format("download size is {}", size->downloadSize()));
  downloadSize = size->downloadSize();

  const auto download = bundles.DownloadDependencies(scenePath);
  // Nothing to fetch means no polling; otherwise a report goes out about every 0.1 seconds until
  // the download is done.
  if (downloadSize >= 1) {
    while (!download->isDone()) {
      DispatchProgress(download.get(), true);
      // Real time: the download does not slow down with the game.
      co_await engine::WaitSecondsRealtime{0.1f};
    }
  }
  co_await download;
  // Reports the finished download with its numbers, as the loop may have ended between two
  // reports.
  DispatchProgress(download.get(), true);
  if (downloadSize != 0 && !download->succeeded()) co_return;
  DispatchProgress(download.get(), false);

  const auto load = bundles.LoadSceneAsync(scenePath, engine::LoadSceneMode::Additive);
  load->OnCompleted([](const bundles::BundleOperation& done) {
    log::Info(fmt::format("Load scene completed with {}",
                          AsyncOperationStatusName(static_cast<AsyncOperationStatus>(done.status()))));
  });
  co_await load;
  if (!load->succeeded()) AbandonOpening(scenePath, "its bundle scene did not load: " + load->error());
  if (sceneInstances.contains(scenePath))
    throw OrvoEngineException("Scene instance already contains key " + scenePath + ", can not add another one.");
  // UnloadScene needs this handle to release a bundle scene; OnSceneUnloaded removes it.
  sceneInstances[scenePath] = load->sceneHandle();
}

void SceneController::AbandonOpening(const std::string& path, const std::string& why) {
  // Nothing will ever load under this path, so it must not keep later requests for it out.
  currentlyOpeningScenes.erase(path);
  // Must not return normally: after a refused load, Load would go on to await an operation that
  // does not exist.
  throw OrvoEngineException("Scene `" + path + "` could not be opened: " + why);
}

// Without progress the size and the percentage keep the event's default values, and only the
// status tells listeners something. The bundle status is cast by number, so the two sets of
// statuses must agree.
void SceneController::DispatchProgress(const bundles::BundleOperation* operation, bool withProgress) {
  DownloadingProgressEventData data(static_cast<AsyncOperationStatus>(operation->status()));
  if (withProgress) {
    data.size = downloadSize;
    data.percent = operation->progress();
  }
  // Also on the log, so that a headless run shows what the loading bar would.
  log::Info(log::Source::Setup, fmt::format("Download progress of `{}`: {}, {:.0f} % of {} bytes", operation->scenePath(),
                        AsyncOperationStatusName(data.asyncOperationStatus), data.percent * 100, data.size));
  if (dispatcher) dispatcher->Dispatch(FrameworkEvents::DOWNLOADING_PROGRESS, data);
}

// --- engine notifications ---

void SceneController::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode loadSceneMode) {
  // Kept outside the handler so that the detected kind survives a failure in AcceptLoadedScene. It
  // stays empty if the detection itself fails.
  std::optional<SceneType> detected;
  Reported([&] {
    detected = FigureOutSceneType(scene);
    AcceptLoadedScene(scene, loadSceneMode, *detected);
  });
  // Whether the scene was accepted or not, a close-up is the last one opened.
  if (detected && SceneTypeExtensions::IsZoom(*detected)) lastZoomSceneOpened = content::SceneRef{scene.path()};
}

void SceneController::AcceptLoadedScene(engine::Scene& scene, engine::LoadSceneMode loadSceneMode, SceneType detected) {
  // These are not tracked: no entry in openedScenes, no event and no fade.
  if (loadSceneMode == engine::LoadSceneMode::Single || detected == SceneType::Loader || detected == SceneType::Persistent)
    return;
  const std::string path = PathOf(scene);
  const auto opening = currentlyOpeningScenes.find(path);
  if (opening == currentlyOpeningScenes.end()) {
    std::string list;
    for (const auto& entry : currentlyOpeningScenes) list += (list.empty() ? "" : ", ") + entry.first;
    throw OrvoEngineException("Scene `" + path + "` was loaded, but it was never added to currently opening `" +
                              (list.empty() ? "<none>" : list) + "` scenes dict. ");
  }
  // The kind read from the scene's content must match the one it was opened as, because
  // openedScenes and the events go by it.
  if (detected != opening->second)
    throw OrvoEngineException(fmt::format("Scene `{0}` is type {1}, but opened as {2}. Please change it in opening reaction.",
                                          scene.name(), SceneTypeName(detected), SceneTypeName(opening->second)));
  if (detected == SceneType::Regular) engine_.UnloadUnusedAssets();
  sceneTypes.try_emplace(path, detected);
  currentlyOpeningScenes.erase(opening);
  // CheckKindNotOpen looked before the load began; this catches another scene of the same kind
  // that was entered since.
  if (openedScenes.contains(detected)) {
    const auto loaded = engine_.scenes().loadedScenes();
    const auto count =
        std::count_if(loaded.begin(), loaded.end(), [&](const engine::Scene* s) { return PathOf(*s) == path; });
    throw OrvoEngineException(fmt::format("A scene `{0}`-`{1}` should not be opened twice. But there are {2}.",
                                          ResolveSceneNameFromPath(path), SceneTypeName(detected), count));
  }
  // Entered before the event is raised, so listeners that ask the controller already find the
  // scene open and no longer opening.
  openedScenes[detected] = path;
  GameEvents::current().AfterSceneOpenEvent(scene.path(), detected);
  // Started as a routine of its own, because a notification handler cannot wait for the fade.
  if (SceneTypeExtensions::ShouldFade(detected)) engine_.routines().Start(view_, Fade(0));
}

void SceneController::OnSceneUnloaded(const engine::Scene& scene) {
  const GameSettings& settings = Settings();
  // Compared with the paths as the settings give them, and left out before the lookup below, which
  // throws for a scene of unrecorded kind.
  if (scene.path() == settings.termsAndPrivacyScene.ScenePath() || scene.path() == settings.loaderScene.ScenePath()) return;
  const std::string path = PathOf(scene);
  const auto kind = sceneTypes.find(path);
  if (kind == sceneTypes.end())
    throw OrvoEngineException("Scene `" + path + "` was unloaded, but the scene controller never recorded its kind.");
  const SceneType sceneType = kind->second;
  // Only this path's entry: another scene may stand for the kind by now.
  if (const auto open = openedScenes.find(sceneType); open != openedScenes.end() && open->second == path)
    openedScenes.erase(open);
  currentlyClosingScenes.erase(path);
  sceneInstances.erase(path);
  // Raised last, when the maps no longer hold the scene, so a listener may ask for it again.
  RaiseLogged("AfterSceneClosedEvent", [&] { GameEvents::current().AfterSceneClosedEvent(path, sceneType); });
}

// Whatever is still listed gets logged, then dropped, and the game goes on. The recorded kinds and
// bundle handles are kept, since scenes that are still loaded need them when they unload.
void SceneController::ResetOpeningOpenedClosingSceneVariables() {
  auto report = [](const char* what, const auto& dict) {
    if (dict.empty()) return;
    log::Error(std::string("This is an informational exception, user can play a game. ") + what + DictText(dict) +
               " while reseting scene variables.");
  };
  report("There were opened scenes ", openedScenes);
  openedScenes.clear();
  report("There were currently opening scenes ", currentlyOpeningScenes);
  currentlyOpeningScenes.clear();
  report("There were clsoing opening scenes ", currentlyClosingScenes);
  currentlyClosingScenes.clear();
}

// --- closing ---

std::optional<WaitForCompletion> SceneController::CloseScene(SceneType sceneType) {
  // Finds the path by the map first and by the content of the loaded scenes second. It throws when
  // there is no such scene or it is still opening, and returns an empty wait when there is nothing
  // left to unload.
  std::string path;
  if (const auto open = openedScenes.find(sceneType); open != openedScenes.end()) {
    path = open->second;
  } else {
    // Covers scenes that are loaded without an entry in the map, such as those AcceptLoadedScene
    // passes over.
    const engine::Scene* found = nullptr;
    for (const engine::Scene* scene : engine_.scenes().loadedScenes()) {
      if (FigureOutSceneType(*scene) == sceneType) {
        found = scene;
        break;
      }
    }
    if (found && !found->path().empty()) path = PathOf(*found);
    if (path.empty())
      throw OrvoEngineException(fmt::format(
          "Can't close scene {0} because it's not in open scenes dict nor any opened scene has this type.",
          SceneTypeName(sceneType)));
  }
  if (currentlyOpeningScenes.contains(path))
    throw OrvoEngineException("Trying to close a scene that is currently opening `" + path + "`.");
  if (!IsLoaded(path)) {
    log::Error("Scene is not opened, there is nothing to close `" + path + "`.");
    return std::nullopt;
  }
  // A zoom's background raises its click on the press and on the click that follows it; the
  // second finds the zoom closing. That is how every background click goes, not a fault, so it
  // is only a warning.
  if (currentlyClosingScenes.contains(path)) {
    log::Warning("Scene is not opened, there is nothing to close `" + path + "`.");
    return std::nullopt;
  }
  // A scene found only by its content gets its kind now, so its unloading is announced too.
  sceneTypes.try_emplace(path, sceneType);
  // Marked before the event, so that a listener which closes the same kind again gets the warning
  // above and not a second unload.
  currentlyClosingScenes[path] = sceneType;
  RaiseLogged("BeforeSceneCloseEvent", [&] { GameEvents::current().BeforeSceneCloseEvent(path, sceneType); });
  log::Info(fmt::format("Closing scene {0}, path: {1}.", SceneTypeName(sceneType), ResolveSceneNameFromPath(path)));
  return UnloadScene(path);
}

WaitForCompletion SceneController::UnloadScene(const std::string& scenePath) {
  // Makes the same test as Load, so a scene leaves the way it came. A bundle scene is unloaded by
  // its stored handle, and without one the request is an error.
  if (UsesContentBundles(Settings(), scenePath)) {
    const auto handle = sceneInstances.find(scenePath);
    if (handle == sceneInstances.end())
      throw OrvoEngineException("Scene instances does not contain scene that we want to unload " + scenePath + ".");
    return WaitForCompletion::ForBundleUnload(Bundles().UnloadSceneAsync(handle->second));
  }
  return WaitForCompletion(engine_.scenes().UnloadSceneAsync(scenePath));
}

// Lets callers await CloseScene's result without a test: an empty wait finishes at once.
engine::Routine SceneController::WaitForUnload(std::optional<WaitForCompletion> wait) {
  if (wait) co_await *wait;
}

// --- the fade ---

float SceneController::FadeAlpha() const {
  // Without an image the last alpha set is used, so Fade takes its time and reaches its end all
  // the same.
  const engine::Image* image = view_.regularSceneFadeImage.Get();
  return image ? image->color.a : noImageAlpha_;
}

void SceneController::SetFadeAlpha(float alpha) {
  if (engine::Image* image = view_.regularSceneFadeImage.Get()) image->color.a = alpha;
  noImageAlpha_ = alpha;
}

engine::Routine SceneController::Fade(float finalAlpha) {
  isFading = true;
  if (engine::CanvasGroup* group = view_.regularSceneFadeCanvasGroup.Get()) group->blocksRaycasts = true;
  // The speed follows the distance, so a fade lasts about fadeDuration from wherever it starts:
  // over 0.5 seconds, 0 to 1 runs at 2 per second and 0.5 to 1 at 1 per second. A duration of zero
  // also avoids the division.
  const float speed = view_.fadeDuration > 0 ? std::fabs(FadeAlpha() - finalAlpha) / view_.fadeDuration : 0;
  float timeSpent = 0;
  // Ends on reaching the target or running out of time, whichever is first. With a duration of
  // zero the body never runs and the alpha jumps to its target below.
  while (!engine::Approximately(FadeAlpha(), finalAlpha) && timeSpent < view_.fadeDuration) {
    const float dt = engine_.time().deltaTime;
    SetFadeAlpha(MoveTowards(FadeAlpha(), finalAlpha, speed * dt));
    timeSpent += dt;
    co_await engine::NextFrame{};
  }
  SetFadeAlpha(finalAlpha);
  isFading = false;
  // Input was held off for the whole fade and is let through again even when the image stays
  // opaque.
  if (engine::CanvasGroup* group = view_.regularSceneFadeCanvasGroup.Get()) group->blocksRaycasts = false;
}

// --- main menu and the item close-up ---

void SceneController::StopAudio() {
  if (!audio) return;
  audio->StopMusic();
  audio->StopAllSounds();
}

void SceneController::GoBackToMainMenu() { engine_.routines().Start(view_, GoBackToMainMenuRoutine()); }

engine::Routine SceneController::GoBackToMainMenuRoutine() {
  StopAudio();
  // Copied because the engine's list changes with each unload.
  std::vector<std::string> paths;
  for (const engine::Scene* scene : engine_.scenes().loadedScenes()) paths.push_back(scene->path());
  // The first scene is the persistent one and stays.
  for (std::size_t i = paths.size(); i-- > 1;) {
    // Runs from the last scene down: three scenes give indices 2 and 1, and 0 is left. A scene may
    // have gone while an earlier unload was awaited, so each is looked up again.
    if (!engine_.scenes().GetSceneByPath(paths[i])) continue;
    const WaitForCompletion wait = UnloadScene(paths[i]);
    co_await wait;
  }
  // Comes after the scenes that show these sprites are gone and before unused assets are unloaded,
  // so the atlases can go with them. All chapters are covered, not just the one played.
  if (spriteAtlases) {
    for (const Chapter* chapter : Settings().chapters) {
      if (!chapter) continue;
      for (const content::AssetPath& atlas : chapter->spriteAtlases)
        if (!atlas.empty()) spriteAtlases->Release(atlas.path);
    }
  }
  const auto release = engine_.UnloadUnusedAssets();
  while (!release->isDone()) co_await engine::NextFrame{};
  // These scenes were unloaded without CloseScene; an entry left behind would make the opening
  // below try to close a scene that no longer exists.
  openedScenes.clear();
  OpenScene(Settings().mainMenuScene, SceneType::MainMenu, false);
}

void SceneController::RestartMainMenuAfterLanguageChange() {
  engine_.routines().Start(view_, RestartMainMenuAfterLanguageChangeRoutine());
}

engine::Routine SceneController::RestartMainMenuAfterLanguageChangeRoutine() {
  // The unload must be over first, as the menu's own path and kind would be refused while it is
  // still open.
  co_await WaitForUnload(CloseScene(SceneType::MainMenu));
  co_await OpenSceneRoutine(Settings().mainMenuScene.ScenePath(), SceneType::MainMenu, true);
}

// Only the item's address goes into the routine, so the item must live until the close-up has
// opened and been filled.
void SceneController::ZoomAtItem(const Item& item) { engine_.routines().Start(view_, OpenSceneFromItem(&item)); }

engine::Routine SceneController::OpenSceneFromItem(const Item* item) {
  // An item without a close-up of its own shares the generic inventory scene, and the code below
  // fills that with the item's picture and name.
  const std::string scenePath =
      IsBlank(item->zoomScene.ScenePath()) ? Settings().genericInventoryScene.ScenePath() : item->zoomScene.ScenePath();
  // Awaited, because the objects to fill exist only once the scene has loaded.
  co_await OpenSceneRoutine(scenePath, SceneType::InventoryZoom, false);

  const engine::Scene* scene = engine_.scenes().GetSceneByPath(NormalizeScenePath(scenePath));
  if (!scene) co_return;
  for (const auto& root : scene->rootObjects()) {
    // Looks at root objects only, not their children, and fills the first one whose components
    // include a sprite setter.
    ISpriteSetter* setter = nullptr;
    for (const auto& component : root->components())
      if ((setter = dynamic_cast<ISpriteSetter*>(component.get()))) break;
    if (!setter) continue;
    // The picture made for the close-up is preferred to the large display one. With neither, the
    // error is logged and the name is still set.
    if (!item->zoomAtSceneSprite.empty()) {
      setter->SetImage(item->zoomAtSceneSprite.path);
    } else if (!item->largeDisplaySprite.empty()) {
      setter->SetImage(item->largeDisplaySprite.path);
    } else {
      log::Error("Trying to open zoom but neither sceneSprite and largeDisplaySprite is set for item: " + item->id);
    }
    setter->SetText(translationService ? translationService->Translate(item->nameText).ToString() : item->nameText);
    break;
  }
}

}  // namespace orvo
