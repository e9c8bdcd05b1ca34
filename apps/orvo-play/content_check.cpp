/*
 * Loads a game's content folder through a real GameSession and prints each problem found, then a
 * summary line, returning an exit code. CheckContent drives it: a Watcher notes text fields and
 * records while the loader reads, LoggedProblems turns logged warnings into problems, and both
 * feed the same Problems list. The settings are loaded first, because the scene and record checks
 * look up chapters through them, and scene files are registered before any is built. Records
 * written inside a scene are checked while that scene is alive and then dropped. What remains in
 * CheckedContent goes to the whole-game checks in ContentChecks, while the session still owns the
 * records pointed to.
 */
#include "content_check.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/assets.h"
#include "content/audio_records.h"
#include "content/inline_records.h"
#include "content/load_error.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "framework/exceptions.h"
#include "framework/settings/game_settings.h"
#include "inventory/item.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "runtime/game_session.h"
#include "scenes/chapter.h"
#include "scenes/scene_extensions.h"
#include "scenes/scene_kind.h"
#include "state/requirement.h"

namespace orvo::play {
namespace {

namespace fs = std::filesystem;
using content::FieldShape;
using content::Place;

// Empty parts are left out together with their separator, so a place with only a file gives just
// the file name, and a full one reads "Assets/A.scene: Room/Lamp: field `scene`".
std::string PlaceText(const Place& place) {
  std::string out = place.file;
  if (!place.objectPath.empty()) out += ": " + place.objectPath;
  if (!place.field.empty()) out += ": field `" + place.field + "`";
  return out;
}

// Lists and optionals are unwrapped to the innermost element, so a list of optional paths still
// counts as a path. A list or optional without an element shape counts as none.
bool IsPath(const FieldShape& shape) {
  using K = FieldShape::Kind;
  if (shape.kind == K::List || shape.kind == K::Optional) return shape.element && IsPath(*shape.element);
  return shape.kind == K::Path;
}

// Every text a field holds that a later check reads: paths, labels, scene references.
void CollectTexts(const FieldShape& shape, const content::Json& value, std::vector<std::string>& out) {
  using K = FieldShape::Kind;
  // The value is the JSON as written in the file, so its type is tested as well as the shape; a
  // value of another type adds nothing here.
  if (value.is_string() && (shape.kind == K::Path || shape.kind == K::Text)) out.push_back(value.get<std::string>());
  if (shape.kind == K::Scene && value.is_object() && value.contains("scene") && value["scene"].is_string())
    out.push_back(value["scene"].get<std::string>());
  // A list hands on each element under the element's shape. An optional holding a plain value
  // hands that value on itself, and when it is null no branch below collects anything.
  if ((shape.kind == K::List || shape.kind == K::Optional) && shape.element) {
    if (value.is_array()) {
      for (const auto& element : value) CollectTexts(*shape.element, element, out);
    } else if (shape.kind == K::Optional) {
      CollectTexts(*shape.element, value, out);
    }
  }
}

// Tells from the shape alone whether CollectTexts could find anything, so that OnField can leave
// early for numbers, vectors and the like. A kind added to CollectTexts has to be added here too,
// or its texts are never collected.
bool HoldsTexts(const FieldShape& shape) {
  using K = FieldShape::Kind;
  if (shape.kind == K::List || shape.kind == K::Optional) return shape.element && HoldsTexts(*shape.element);
  return shape.kind == K::Path || shape.kind == K::Text || shape.kind == K::Scene;
}

// Fills CheckedContent during loading. Fields are kept as copied text and stay valid whatever
// happens to their source, but records are kept by address, so an entry may only be used while its
// record lives; CheckContent removes entries accordingly.
class Watcher final : public content::LoadObserver {
 public:
  Watcher(CheckedContent& content, Problems& problems) : content_(content), problems_(problems) {}

  void OnField(const content::FieldNote& note) override {
    if (!note.value || !HoldsTexts(note.shape)) return;
    std::vector<std::string> texts;
    CollectTexts(note.shape, *note.value, texts);
    // One entry per text, so a list of three paths gives three entries with the same place and
    // name. The path flag comes from the field's shape and is therefore the same for all of them.
    for (std::string& text : texts)
      content_.fields.push_back({note.place, note.typeName, std::string(note.name), std::move(text), IsPath(note.shape)});
  }
  void OnRecord(const content::Record& record, const Place& place) override {
    content_.records.push_back({place, &record});
  }
  void OnProblem(const content::LoadError& problem) override { problems_.Add(problem.what()); }

 private:
  CheckedContent& content_;
  Problems& problems_;
};

// The scenes the game opens by name, each with the kind it opens as and who names it.
struct Listing {
  SceneType kind;
  std::string by;  // "Assets/…/Chapter1.asset" or "Game Settings (pauseScene)"
  const Chapter* chapter = nullptr;
};

// Maps each scene path to the first place that names it. try_emplace keeps an existing entry, so
// the order of the loops is a ranking: chapters in settings order, within a chapter main scenes,
// close-ups and then item close-ups, and the special scenes last. A scene that is both a main
// scene of a chapter and the pauseScene is listed with the chapter's kind and file. Without
// settings the map is empty.
std::map<std::string, Listing> ListedScenes(const CheckedContent& content) {
  std::map<std::string, Listing> listed;
  const GameSettings* settings = content.settings;
  if (!settings) return listed;
  for (const Chapter* chapter : settings->chapters) {
    if (!chapter) continue;
    for (const auto* entries : {&chapter->mainScenes, &chapter->zoomScenes})
      for (const SceneWithType* entry : *entries)
        if (entry) listed.try_emplace(entry->ScenePath(), Listing{entry->sceneType, chapter->file(), chapter});
    for (const Item* item : chapter->items)
      if (item && !item->zoomScene.empty())
        listed.try_emplace(item->zoomScene.path, Listing{SceneType::InventoryZoom, item->file(), chapter});
  }
  // The special scenes belong to no chapter, so their Listing keeps a null chapter. Unknown as the
  // kind means that the settings demand none, and CheckScene then accepts what the scene itself
  // declares.
  const std::pair<const content::SceneRef*, std::pair<const char*, SceneType>> special[] = {
      {&settings->persistentScene, {"persistentScene", SceneType::Persistent}},
      {&settings->mainMenuScene, {"mainMenuScene", SceneType::MainMenu}},
      {&settings->pauseScene, {"pauseScene", SceneType::PauseScreen}},
      {&settings->pagerScene, {"pagerScene", SceneType::Pager}},
      {&settings->loaderScene, {"loaderScene", SceneType::Loader}},
      {&settings->backgroundInteractablesScene, {"backgroundInteractablesScene", SceneType::BackgroundInteractables}},
      {&settings->termsAndPrivacyScene, {"termsAndPrivacyScene", SceneType::TermsAndPrivacy}},
      {&settings->genericInventoryScene, {"genericInventoryScene", SceneType::InventoryZoom}},
      {&settings->crossPromoScene, {"crossPromoScene", SceneType::Unknown}},
      {&settings->rateTheGameScene, {"rateTheGameScene", SceneType::Unknown}},
      {&settings->missionSelectScene, {"missionSelectScene", SceneType::Unknown}},
      {&settings->storyBundleDetailsScene, {"storyBundleDetailsScene", SceneType::Unknown}},
  };
  for (const auto& [scene, what] : special)
    if (!scene->empty())
      listed.try_emplace(scene->path, Listing{what.second, std::string("Game Settings (") + what.first + ")"});
  return listed;
}

// Null has two meanings here: the scene is not listed at all, or it is listed by the settings or
// under no chapter of its own. The map is built anew on each call.
const Chapter* ChapterOf(const CheckedContent& content, const std::string& scenePath) {
  const auto listed = ListedScenes(content);
  const auto it = listed.find(scenePath);
  return it == listed.end() ? nullptr : it->second.chapter;
}

// The scene path a file was read as, or nothing for a file that is no scene.
std::optional<std::string> ScenePathOfFile(const CheckedContent& content, const std::string& file) {
  // Searches by value, since sceneFiles is keyed by content path. Templates and .asset files are
  // never in it, so for them the result is empty.
  for (const auto& [path, read] : content.sceneFiles)
    if (read == file) return path;
  return std::nullopt;
}

// Names a component by its object's path, its position and its type, such as "Room/Eye (component
// 1, Camera)". Transform and InlineRecords are passed over when counting, so a camera that comes
// right after the Transform is number 1, not 2.
std::string ComponentPlace(const engine::Component& component, const content::TypeRegistry& registry) {
  int index = 0;
  for (const auto& c : component.gameObject().components()) {
    if (dynamic_cast<const engine::Transform*>(c.get()) || dynamic_cast<const content::InlineRecords*>(c.get()))
      continue;
    ++index;
    if (c.get() == &component) break;
  }
  // typeid on the reference gives the type of the actual object, not of the Component base, so the
  // registry is asked for the derived type's name.
  return component.gameObject().Path() + " (component " + std::to_string(index) + ", " +
         registry.NameOf(typeid(component)) + ")";
}

// The kind rules and the camera depth of the scene's kind, and the one shared-objects group.
void CheckScene(const CheckedContent& content, const engine::Scene& scene, const std::string& file,
                Problems& problems) {
  // Called only for the exception it may throw; the objects it returns are not needed here.
  try {
    SceneExtensions::GetCommonObjects(scene);
  } catch (const ValidateException& e) {
    problems.Add(file + ": " + e.what());
  }
  const SceneType declared = FigureOutSceneType(scene);
  const auto listed = ListedScenes(content);
  const auto it = listed.find(scene.path());
  SceneType kind = declared;
  // The listing and the scene's own content are compared only when both know a kind. If they
  // differ, the problem is reported and the declared kind stays in force for the depth check. If
  // only the listing knows one, as with an undeclared scene opened as PauseScreen, the cameras are
  // checked as PauseScreen.
  if (it != listed.end() && it->second.kind != SceneType::Unknown) {
    if (declared != SceneType::Unknown && declared != it->second.kind)
      problems.Add(file + ": the scene is a `" + SceneTypeName(declared) + "` (as its content says), but " +
                   it->second.by + " opens it as `" + SceneTypeName(it->second.kind) + "`");
    if (declared == SceneType::Unknown) kind = it->second.kind;
  }
  const content::TypeRegistry& registry = content.session->assets().registry();
  for (const engine::Camera* camera : SceneExtensions::GetAllOfType<engine::Camera>(scene)) {
    // The try stands inside the loop so that one camera with a wrong depth does not keep the
    // following ones from being checked.
    try {
      SceneExtensions::CheckCameraDepth(scene, kind, camera->depth);
    } catch (const ValidateException& e) {
      problems.Add(Place{file, ComponentPlace(*camera, registry), "depth"}, e.what());
    }
  }
}

// Picks the variables a requirement is validated against, from the most specific source to the
// least: the catalogue it names itself, the global one for global scope, then that of the story
// bundle holding the chapter of its scene. The result may be null, and Validate is handed that
// null as it is.
const AllLevelsVariables* CatalogueFor(const CheckedContent& content, const Requirement& requirement,
                                       const std::string& file) {
  if (requirement.allLevelsVariables) return requirement.allLevelsVariables;
  const GameSettings* settings = content.settings;
  if (!settings) return nullptr;
  if (requirement.scope == VariableScope::Global) return settings->globalVariables;
  const auto scene = ScenePathOfFile(content, file);
  const Chapter* chapter = scene ? ChapterOf(content, *scene) : nullptr;
  // Records in .asset files and templates have no scene, and a scene may have no chapter. They are
  // measured against the first chapter's bundle instead.
  if (!chapter && !settings->chapters.empty()) chapter = settings->chapters.front();
  if (!chapter) return nullptr;
  for (const StoryBundle* bundle : settings->storyBundles)
    if (bundle && std::find(bundle->chapters.begin(), bundle->chapters.end(), chapter) != bundle->chapters.end())
      return bundle->variables;
  return nullptr;
}

// The checks of single records, run as soon as they are loaded (records written in a scene go
// with it).
void CheckRecords(const CheckedContent& content, std::size_t from, Problems& problems) {
  // `from` is the number of records before the current load, so only the new ones are visited.
  // After a failed load the list has been cut back to that size and the loop does nothing.
  for (std::size_t i = from; i < content.records.size(); ++i) {
    const auto& [place, record] = content.records[i];
    if (const auto* requirement = dynamic_cast<const Requirement*>(record)) {
      try {
        requirement->Validate(CatalogueFor(content, *requirement, place.file));
      } catch (const ValidateException& e) {
        problems.Add(place, e.what());
      }
    } else if (const auto* entry = dynamic_cast<const SceneWithType*>(record)) {
      // An empty path and one of only blanks or tabs both give npos, and so count as not set. The
      // comparison with the reference comes second, so an unset path is reported once and not also
      // as changed.
      if (entry->scenePath.find_first_not_of(" \t") == std::string::npos) {
        problems.Add(place, "Scene path is not set, please reset scene reference / scene addressable");
      } else if (entry->scenePath != entry->sceneReference.path) {
        // The exception is built for its message and not thrown, so the wording is the same as
        // where it is thrown.
        problems.Add(place, SceneNameWasChangedAndNotAppliedToSceneWithTypeException(entry->scenePath,
                                                                                    entry->sceneReference.path)
                                .what());
      }
    } else if (const auto* sfx = dynamic_cast<const content::SFXObject*>(record)) {
      if (auto problem = sfx->sound.Check()) problems.Add(place, *problem);
    } else if (const auto* track = dynamic_cast<const content::MusicTrack*>(record)) {
      if (auto problem = track->track.Check()) problems.Add(place, *problem);
    }
  }
}

void CheckSettings(const CheckedContent& content, Problems& problems) {
  const GameSettings* settings = content.settings;
  if (!settings) return;
  const std::string file = content::Assets::ResourcePath(GameSettings::RESOURCE_NAME);
  // Every settings problem points at the same file and object; only the field name differs.
  const auto at = [&](const char* field) { return Place{file, "GameSettings", field}; };
  if (settings->chapters.empty()) problems.Add(at("chapters"), "no chapter is listed, so no game can start");
  if (!settings->defaultOperationOnItemUse)
    problems.Add(at("defaultOperationOnItemUse"),
                 "required field is missing: the operation run when an item is used on something that has none "
                 "for it");
  bool zooms = false, items = false;
  for (const Chapter* chapter : settings->chapters) {
    if (!chapter) continue;
    // The two flags are gathered over all chapters, not per chapter: close-ups in chapter 1 and
    // items in chapter 2 are enough to make the close-up operation required.
    zooms = zooms || !chapter->zoomScenes.empty();
    items = items || !chapter->items.empty();
  }
  if (zooms && items && !settings->defaultOperationOnItemUseZoom)
    problems.Add(at("defaultOperationOnItemUseZoom"),
                 "required field is missing: the game has close-ups and items, and this operation is run when an "
                 "item is used in a close-up on something that has none for it");
  // Each chapter in exactly one story bundle; each item in one chapter.
  std::map<std::string, std::string> itemChapter;
  for (const Chapter* chapter : settings->chapters) {
    if (!chapter) continue;
    // GetStoryBundle is called for what it throws; its result is not used. This comes before the
    // item test below, whose setting can end the turn early without skipping the bundle check.
    try {
      chapter->GetStoryBundle(settings->storyBundles);
    } catch (const std::exception& e) {
      problems.Add(chapter->file() + ": " + e.what());
    }
    if (!settings->enableTestItemNotInTwoChapters) continue;
    for (const Item* item : chapter->items) {
      if (!item) continue;
      // emplace leaves the first chapter in place. With `key` in chapters One and Two, the second
      // emplace fails, finds One, and the problem is reported against Two. An item listed twice
      // within one chapter meets its own chapter's name and passes.
      const auto [it, fresh] = itemChapter.emplace(item->id, chapter->name());
      if (!fresh && it->second != chapter->name())
        problems.Add(chapter->file() + ": Chapter: field `items`: the item `" + item->id +
                     "` is also an item of chapter `" + it->second + "`; an item belongs to one chapter");
    }
  }
}

void CheckSceneListing(const CheckedContent& content, Problems& problems) {
  // Without settings the listing is empty and every scene but the first would be reported, which
  // would bury the real problem that the settings did not load.
  if (!content.settings) return;
  const auto listed = ListedScenes(content);
  // The first scene is opened through the game file, so it needs no chapter or setting to name it.
  const std::string first = content.session->game().firstScene.ScenePath();
  for (const auto& [path, file] : content.sceneFiles)
    if (path != first && !listed.contains(path))
      problems.Add(file + ": no chapter lists this scene, and the Game Settings name it for nothing");
}

void CheckItemsUsed(const CheckedContent& content, Problems& problems) {
  if (!content.settings) return;
  // A record's place is where it was referred to, which can be a scene although the record lives
  // in an .asset file. Those are the entries wanted here, as records held inline in scenes have
  // been removed by the time this runs.
  for (const auto& [place, record] : content.records) {
    const auto* item = dynamic_cast<const Item*>(record);
    const auto scene = item ? ScenePathOfFile(content, place.file) : std::nullopt;
    if (!scene) continue;
    const Chapter* chapter = ChapterOf(content, *scene);
    if (!chapter) {
      problems.Add(place, "the item `" + item->id + "` is used in a scene that no chapter lists, so no chapter has it");
    } else if (!chapter->ItemExistsInChapter(item->id)) {
      problems.Add(place, "the item `" + item->id + "` is not among the items of chapter `" + chapter->name() +
                              "`, which lists this scene");
    }
  }
}

void CheckPictures(const CheckedContent& content, Problems& problems) {
  const content::Assets& assets = content.session->assets();
  // An empty path means that nothing was chosen and is not a dangling reference. Sound files are
  // covered as well as pictures, since the flag is set for each field of path kind.
  for (const auto& field : content.fields)
    if (field.path && !field.value.empty() && !assets.Exists(field.value))
      problems.Add(field.place, "dangling reference: the file `" + field.value + "` does not exist");
}

void CheckStartCycles(const CheckedContent& content, Problems& problems) {
  // Scene -> the scenes it opens as it starts.
  std::map<std::string, std::set<std::string>> opens;
  // Works from the noted field texts and not from components, because the scenes that held them
  // are gone by now. Such a field in a template has no scene path and adds no edge.
  for (const auto& field : content.fields) {
    if ((field.typeName != "OpenSceneOnStart" && field.typeName != "LoadSceneOnStart") || field.name != "scene")
      continue;
    if (const auto from = ScenePathOfFile(content, field.place.file)) opens[*from].insert(field.value);
  }
  std::set<std::string> reported;
  // Each scene with outgoing edges is tried as a start. For A -> B -> C -> A from A: the frontier
  // grows B, C, A, and cameFrom holds B from A, C from B, A from C. Reaching A closes the loop.
  for (const auto& [start, targets] : opens) {
    // The shortest way back to `start`, breadth first.
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> frontier(targets.begin(), targets.end());
    // cameFrom is also the set of visited scenes. `start` is deliberately not entered, so that it
    // can be reached again and gets an entry of its own, which the walk back below begins with.
    for (const std::string& t : targets) cameFrom.emplace(t, start);
    bool closed = false;
    // Goes by index because the vector grows inside the loop, which can invalidate iterators.
    for (std::size_t i = 0; i < frontier.size() && !closed; ++i) {
      if (frontier[i] == start) {
        closed = true;
        break;
      }
      if (const auto next = opens.find(frontier[i]); next != opens.end())
        for (const std::string& n : next->second)
          if (cameFrom.emplace(n, frontier[i]).second) frontier.push_back(n);
    }
    if (!closed) continue;
    std::vector<std::string> loop{start};
    // Walks back from `start`, giving A, C, B for the loop above; reversing all but the first
    // restores the opening order A, B, C. A scene that opens itself has itself as predecessor, so
    // the walk ends at once and the chain reads "A -> A".
    for (std::string at = cameFrom.at(start); at != start; at = cameFrom.at(at)) loop.push_back(at);
    std::reverse(loop.begin() + 1, loop.end());
    // The same loop is found once from each of its scenes. Sorting the names gives all of them one
    // key, "A|B|C|", so it is reported once, from the start that comes first in the map.
    std::vector<std::string> sorted = loop;
    std::sort(sorted.begin(), sorted.end());
    std::string key;
    for (const auto& s : sorted) key += s + "|";
    if (!reported.insert(key).second) continue;
    std::string chain;
    for (const auto& s : loop) chain += s + " -> ";
    // at() cannot fail: every start came from ScenePathOfFile, which returns keys of sceneFiles.
    problems.Add(content.sceneFiles.at(start) + ": these scenes open one another as they start, forever: " + chain +
                 start);
  }
}

std::vector<fs::path> ContentFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (const char* top : {"Assets", "Bundles"}) {
    std::error_code ec;
    if (!fs::is_directory(root / top, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(root / top, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const fs::path& p = it->path();
      const std::string extension = p.extension().string();
      if (it->is_regular_file(ec) && (extension == ".asset" || extension == ".scene" || extension == ".template"))
        files.push_back(p.lexically_relative(root));
    }
  }
  // Directory iteration has no defined order. Sorting makes loads and the report come in the same
  // order on each run, and puts Assets before Bundles.
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadFile(const fs::path& path) {
  // Binary mode hands the loader the file's bytes unchanged, line ends included.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Warnings and errors the loads and checks log, as problems.
class LoggedProblems : public log::Listener {
 public:
  // Listening lasts as long as the object, so its scope decides which log lines count as problems.
  // The Problems it refers to has to outlive it.
  explicit LoggedProblems(Problems& problems) : problems_(problems) { log::AddListener(this); }
  ~LoggedProblems() override { log::RemoveListener(this); }
  void OnLine(log::Level level, std::string_view text) override {
    if (level != log::Level::Information) problems_.Add(std::string(text));
  }

 private:
  Problems& problems_;
};

}  // namespace

void Problems::Add(std::string line) {
  // The set gets a copy first, and only then is the line moved into the vector; the other way
  // round the set would see a moved-from string. The vector keeps the order of finding, the set
  // refuses repeats.
  if (seen_.insert(line).second) lines_.push_back(std::move(line));
}

void Problems::Add(const Place& place, const std::string& problem) { Add(PlaceText(place) + ": " + problem); }

const std::vector<ContentCheck>& ContentChecks() {
  // The order here is the order of the problems in the report. The vector is built on the first
  // call and shared afterwards.
  static const std::vector<ContentCheck> checks{CheckSettings,  CheckSceneListing, CheckItemsUsed,
                                                CheckPictures,  CheckStartCycles,  CheckLabels};
  return checks;
}

int CheckContent(const fs::path& root, std::ostream& out, std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  std::error_code ec;
  // Exit code 2 is returned before the console is silenced and goes with a message on `err`; from
  // here on findings go to `out`.
  if (!fs::is_directory(root, ec)) {
    err << "orvo-play check: the content folder `" << root.string() << "` does not exist.\n";
    return 2;
  }
  std::unique_ptr<GameSession> session;
  try {
    SessionOptions options;
    options.contentRoot = root;
    session = std::make_unique<GameSession>(std::move(options));
  } catch (const content::LoadError& e) {
    err << "orvo-play check: `" << root.string() << "` is no game: " << e.what() << "\n";
    return 2;
  }

  // The loads say what they find through the problems, not on the console.
  log::SetConsole(log::ConsoleMode::Off);
  Problems problems;
  CheckedContent checked;
  checked.session = session.get();
  std::size_t filesChecked = 0;
  {
    // Declared after `problems` and `checked` and inside a block of their own, so both observers
    // are gone before the session is torn down and the report is printed.
    LoggedProblems logged(problems);
    Watcher watcher(checked, problems);
    content::Assets& assets = session->assets();
    assets.SetObserver(&watcher);
    // A load that fails takes back every file it read, with the records seen in them.
    const auto failed = [&](std::size_t before, const std::string& why) {
      // Entries added since `before` point at records the failed load has taken back, so they have
      // to go before anything reads them. Noted fields stay, as they own their text.
      checked.records.resize(before);
      problems.Add(why);
    };
    const auto load = [&](const std::string& path) {
      const std::size_t before = checked.records.size();
      try {
        const content::Record* top = assets.Load(path);
        // The watcher hears of records held by fields; the file's own top record is held by none
        // and is entered here.
        checked.records.push_back({Place{path, assets.registry().NameOf(typeid(*top)), ""}, top});
      } catch (const content::LoadError& e) {
        failed(before, e.what());
      }
    };
    // The settings first: the scene checks ask which chapter lists a scene and as what.
    const std::string settingsPath = content::Assets::ResourcePath(GameSettings::RESOURCE_NAME);
    if (assets.Exists(settingsPath)) {
      load(settingsPath);
      CheckRecords(checked, 0, problems);
      // A second, typed load, as `load` accepts any record type. On failure `settings` stays null,
      // and the checks that depend on it leave early.
      try {
        checked.settings = assets.Load<GameSettings>(settingsPath);
      } catch (const content::LoadError&) {
      }
    } else {
      problems.Add(settingsPath + ": the settings record `Game Settings` is missing; the game cannot start without it");
    }
    const std::vector<fs::path> files = ContentFiles(root);
    // A complete pass before the first scene is built, because record checks look up scene paths
    // while the loads are still going on. "Bundles/" has eight characters, so
    // "Bundles/Assets/A.scene" is entered as "Assets/A.scene". If Assets holds the same path, the
    // bundle's file comes later in the sorted order and replaces it.
    for (const fs::path& relative : files) {
      const std::string file = relative.generic_string();
      if (relative.extension() == ".scene")
        checked.sceneFiles[file.starts_with("Bundles/") ? file.substr(8) : file] = file;
    }
    for (const fs::path& relative : files) {
      const std::string file = relative.generic_string();
      const std::size_t before = checked.records.size();
      ++filesChecked;
      if (relative.extension() == ".asset") {
        load(file);
        CheckRecords(checked, before, problems);
        continue;
      }
      // Scenes and templates are built into a scene that never loads: nothing wakes or plays.
      const std::string scenePath = file.starts_with("Bundles/") ? file.substr(8) : file;
      {
        // A template is built into a scene with an empty path. The scene lives until the end of
        // this block, and the records written in it must be checked and removed before then.
        engine::Scene scene(session->engine(), relative.stem().string(),
                            relative.extension() == ".scene" ? scenePath : std::string());
        try {
          if (relative.extension() == ".scene") {
            session->loader().BuildFromText(scene, file, ReadFile(root / relative));
            CheckScene(checked, scene, file, problems);
          } else {
            session->loader().Instantiate(content::TemplateRef{file}, scene);
          }
        } catch (const content::LoadError& e) {
          // A LoadError's text already names its place; for other exceptions, below, the file has
          // to be put in front.
          failed(before, e.what());
        } catch (const std::exception& e) {
          failed(before, file + ": " + e.what());
        }
        // Has to come before the removal that follows, which drops the inline records from the
        // list, and before `scene` ends, since it reads the records themselves.
        CheckRecords(checked, before, problems);
        // What the file held inline goes with it; records of .asset files stay.
        checked.records.erase(std::remove_if(checked.records.begin() + static_cast<std::ptrdiff_t>(before),
                                             checked.records.end(),
                                             [](const CheckedContent::RecordSeen& seen) {
                                               return !seen.record->file().ends_with(".asset");
                                             }),
                              checked.records.end());
      }
    }
    for (const ContentCheck& check : ContentChecks()) check(checked, problems);
    // The watcher is about to be destroyed while the session lives on, so the assets must not keep
    // its address.
    assets.SetObserver(nullptr);
  }
  // Done while the console is still off, so lines logged during teardown do not mix with the
  // report. The problem lines are plain strings and need no session.
  session.reset();
  log::SetConsole(log::ConsoleMode::Plain);

  for (const std::string& line : problems.lines()) out << line << "\n";
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  // Repeats were dropped on entry, so this counts distinct lines. The summary reads "No problems",
  // "1 problem" or, for three, "3 problems".
  const std::size_t count = problems.lines().size();
  out << fmt::format("{} in `{}`: {} files checked in {} ms\n",
                     count == 0 ? std::string("No problems") : count == 1 ? "1 problem" : std::to_string(count) + " problems",
                     root.string(), filesChecked, took);
  return count == 0 ? 0 : 1;
}

}  // namespace orvo::play
