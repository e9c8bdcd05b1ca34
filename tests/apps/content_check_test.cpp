// `orvo-play check`: a small game with one problem planted at a time finds exactly that problem,
// in the loader's form; the sample game has none.
#include "content_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace orvo::play {
namespace {

namespace fs = std::filesystem;

// Check copies this fixture folder before it changes anything, and the tests only read from here,
// so a planted problem stays in its own copy and cannot reach the next case.
const fs::path kBase = fs::path(ORVO_FIXTURES) / "check/base";

// Returns the whole file as one string. A file that cannot be opened gives an empty string, not an
// error, and a Replace on that string then reports the text it could not find.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The base game with some of its files replaced (or added), checked.
struct Checked {
  // What CheckContent returned. The tests below expect 0 when nothing is wrong, 1 when problems
  // were listed and 2 when the folder is no game.
  int code;
  std::vector<std::string> lines;  // the problems, without the closing count
  std::string last;                // the closing count
};

// A file of the base game that the case takes away.
const std::string kRemoved = "(removed)";

// Each key is a path relative to the game folder and each value is the file's entire new text, or
// kRemoved to delete it. An empty map checks the base game as it stands. Every call starts from a
// fresh copy, so calls do not build on each other.
Checked Check(const std::map<std::string, std::string>& files) {
  const test::TempFolder folder{"orvo-check"};
  // The recursive option is needed because a plain fs::copy of a folder takes only the files
  // directly in it, which would leave out everything below Assets.
  fs::copy(kBase, folder.path(), fs::copy_options::recursive);
  for (const auto& [path, text] : files) {
    // The marker is compared as ordinary text, so it must stay a string that no case would want as
    // the content of a file.
    if (text == kRemoved) {
      fs::remove(folder.path() / path);
    } else {
      folder.Write(path, text);
    }
  }
  std::ostringstream out, err;
  // The call fills `out` while `checked` is being initialised, so the report can be split only
  // after this line. What goes to `err` is not kept, so a case that stops early shows up as a
  // wrong code and missing lines.
  Checked checked{CheckContent(folder.path(), out, err), {}, {}};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) checked.lines.push_back(line);
  // The report ends with its count, so the last line moves to `last` and the rest stay as
  // problems: three lines of output become two problems and a count. The test for emptiness
  // matters because back() and pop_back() on an empty vector are undefined.
  if (!checked.lines.empty()) {
    checked.last = checked.lines.back();
    checked.lines.pop_back();
  }
  return checked;
}

// `text` with `from` replaced by `to`, once; the test fails when `from` is not there.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence counts, so `from` has to be long enough to hit the intended place
  // when the same words appear earlier in the file.
  const std::size_t at = text.find(from);
  // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in a
  // function that returns a string.
  EXPECT_NE(at, std::string::npos) << from;
  // Without this guard, a replace at npos would throw std::out_of_range and end the whole test
  // instead of reporting one missing text.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The control for the planted cases: they can demand an exact list of problems only because the
// unchanged base game yields none.
TEST(ContentCheck, TheBaseGameHasNoProblem) {
  const Checked checked = Check({});
  EXPECT_EQ(checked.code, 0);
  // gtest evaluates the streamed part only when the expectation fails, so front() is not called on
  // an empty vector when the test passes.
  EXPECT_TRUE(checked.lines.empty()) << checked.lines.front();
  EXPECT_THAT(checked.last, ::testing::StartsWith("No problems in "));
}

// Each case edits the fixture's text, hands the result to Check and compares the full list of
// problems. Some cases expect two lines because one change has two consequences: emptying the
// story's chapter list also leaves the lamp's requirement without a catalogue to be looked up in.
TEST(ContentCheck, FindsEachProblemPlantedInTheGame) {
  // The original texts are read once. Replace takes its text by value, so one case's edit does not
  // show in the next case that starts from the same string.
  const std::string room = Read(kBase / "Assets/Scenes/Room.scene");
  const std::string drawer = Read(kBase / "Assets/Scenes/Drawer.scene");
  const std::string chapter = Read(kBase / "Assets/Chapter1.asset");
  const std::string story = Read(kBase / "Assets/Story.asset");
  const std::string settings = Read(kBase / "Assets/Resources/Game Settings.asset");
  const std::string settingsFile = "Assets/Resources/Game Settings.asset";
  // The common start of the messages about the lamp's first click operation. It stops inside the
  // backticks on purpose: a case appends the rest of the field path and the closing backtick, as
  // in "onClick[0].requirements[0]`". Components are counted from 1 in these messages, list
  // entries from 0.
  const std::string lamp = "Assets/Scenes/Room.scene: Lamp (component 2, InteractableView): field `onClick[0]";
  struct Case {
    const char* what;
    // Holds only the files that differ from the base game. A case that needs a consistent change
    // across files, such as a second chapter, must list them all, or further problems would
    // appear.
    std::map<std::string, std::string> files;
    // The exact problems in the order they are reported, without the closing count.
    std::vector<std::string> lines;
  };
  // The Replace calls run while this array is built, before the loop, so a text missing from the
  // fixture is reported without a case name. Some of the searched texts span a line break or start
  // with indentation, so reformatting a fixture file can break them even when its JSON means the
  // same.
  const Case cases[] = {
      {"a load error",
       {{"Assets/Scenes/Room.scene", Replace(room, R"("name": "Lamp",)", R"("name": "Lamp", "colour": 1,)")}},
       {"Assets/Scenes/Room.scene: Lamp: field `colour`: unknown field; an object has name, active, layer, position, "
        "rotation, scale, components, children"}},
      {"a dangling reference to a record",
       {{"Assets/Scenes/Room.scene", Replace(room, "Assets/Key.asset", "Assets/Nope.asset")}},
       {lamp + ".requiredSelectedItem`: dangling reference: the file `Assets/Nope.asset` does not exist"}},
      {"a dangling reference to a picture",
       {{"Assets/Scenes/Room.scene", Replace(room, "lamp.png", "none.png")}},
       {"Assets/Scenes/Room.scene: Lamp (component 1, SpriteRenderer): field `sprite`: dangling reference: the file "
        "`Assets/Pictures/none.png` does not exist"}},
      {"an error in a template that nothing instantiates yet",
       {{"Assets/Unused.template", R"({"object": {"name": "U", "components": [{"type": "Nope"}]}})"}},
       {"Assets/Unused.template: U (component 1, Nope): field `type`: unknown type `Nope`"}},
      {"a scene that no chapter lists",
       {{"Assets/Scenes/Secret.scene", R"({"objects": []})"}},
       {"Assets/Scenes/Secret.scene: no chapter lists this scene, and the Game Settings name it for nothing"}},
      {"an item used where its chapter does not list it",
       {{"Assets/Chapter1.asset", Replace(chapter, R"(,
 "items": [{"asset": "Assets/Key.asset"}])", "")}},
       {lamp + ".requiredSelectedItem`: the item `key` is not among the items of chapter `Chapter1`, which lists this "
               "scene"}},
      {"an item in two chapters",
       {{"Assets/Chapter2.asset", R"({"type": "Chapter", "items": [{"asset": "Assets/Key.asset"}]})"},
        {settingsFile, Replace(settings, R"([{"asset": "Assets/Chapter1.asset"}])",
                               R"([{"asset": "Assets/Chapter1.asset"}, {"asset": "Assets/Chapter2.asset"}])")},
        {"Assets/Story.asset", Replace(story, R"([{"asset": "Assets/Chapter1.asset"}])",
                                       R"([{"asset": "Assets/Chapter1.asset"}, {"asset": "Assets/Chapter2.asset"}])")}},
       {"Assets/Chapter2.asset: Chapter: field `items`: the item `key` is also an item of chapter `Chapter1`; an item "
        "belongs to one chapter"}},
      {"a scene of another kind than the chapter opens it as",
       {{"Assets/Scenes/Drawer.scene", Replace(Replace(drawer, R"("sceneType": "Zoom")", R"("sceneType": "Regular")"),
                                               R"("depth": 20)", R"("depth": 0)")}},
       {"Assets/Scenes/Drawer.scene: the scene is a `Regular` (as its content says), but Assets/Chapter1.asset opens it "
        "as `Zoom`"}},
      {"a camera at another depth than its scene's kind draws at",
       {{"Assets/Scenes/Drawer.scene", Replace(drawer, R"("depth": 20)", R"("depth": 21)")}},
       {"Assets/Scenes/Drawer.scene: Main Camera (component 1, Camera): field `depth`: Scene type `Zoom` must have "
        "camera depth `20`, but has `21`. This can be automatically fixed. Go to  Game Settings -> scroll to bottom and "
        "click `Fix camera depth on all scenes`."}},
      {"two shared-objects views in one scene",
       {{"Assets/Scenes/Drawer.scene",
         Replace(drawer, R"({"name": "Main Camera")",
                 R"({"name": "Another", "components": [{"type": "SceneCommonObjectsView", "sceneType": "Zoom"}]},
                    {"name": "Main Camera")")}},
       {"Assets/Scenes/Drawer.scene: Only one SceneCommonObjectsView component can be added to a scene those are added "
        "to: Zoom Scene Common Objects, Another",
        "Scene Drawer.scene can not have more than one SceneCommonObjectsView, but has 2. Please fix this scene."}},
      {"a requirement on a variable its catalogue lacks",
       {{"Assets/Scenes/Room.scene", Replace(room, R"("lampOn")", R"("lampLit")")}},
       {lamp + ".requirements[0]`: There is no condition room:lampLit."}},
      {"a scene entry whose path was not brought up to date",
       {{"Assets/Chapter1.asset",
         Replace(chapter, R"("sceneType": "Zoom")", R"("sceneType": "Zoom", "scenePath": "Assets/Scenes/Old.scene")")}},
       {"Assets/Chapter1.asset: Chapter: field `zoomScenes[0]`: Scene name was changed `Assets/Scenes/Old.scene` to "
        "`Assets/Scenes/Drawer.scene` and not applied to scene with name. Go to this chapter and click 'Update Scene "
        "names'.",
        // So the game knows the close-up by a path that is not its own.
        "Assets/Scenes/Drawer.scene: no chapter lists this scene, and the Game Settings name it for nothing"}},
      {"a chapter in no story bundle",
       {{"Assets/Story.asset", Replace(story, R"([{"asset": "Assets/Chapter1.asset"}])", "[]")}},
       {// Its requirements then have no story catalogue to be looked up in.
        lamp + ".requirements[0]`: allLevelsVariables refernce is not found in requirement: room:lampOn.",
        "Assets/Chapter1.asset: Chapter Chapter1 is not added to any StoryBundle listed in Game Settings. Add chapter "
        "to correct StoryBundle and make sure that StoryBundle is added to GameSettings"}},
      {"a negative delay",
       {{"Assets/Scenes/Room.scene", Replace(room, R"("delaySeconds": 0.5)", R"("delaySeconds": -1)")}},
       {lamp + ".reactionCollection.reactions[0].delaySeconds`: a delay cannot be less than 0, got -1"}},
      {"a negative duration",
       {{settingsFile, Replace(settings, R"("languages")", R"("hintLoadTimeSeconds": -2, "languages")")}},
       {"Assets/Resources/Game Settings.asset: GameSettings: field `hintLoadTimeSeconds`: a duration cannot be less "
        "than 0, got -2"}},
      {"a negative speed",
       {{"Assets/Scenes/Room.scene",
         Replace(room, R"({"type": "SpriteRenderer")", R"({"type": "Animator", "speed": -1}, {"type": "SpriteRenderer")")}},
       {"Assets/Scenes/Room.scene: Lamp (component 1, Animator): field `speed`: an animator's speed cannot be less than "
        "0, got -1"}},
      {"an operation whose type is not its list's",
       {{"Assets/Scenes/Room.scene",
         Replace(room, R"("description": "Light)", R"("operationType": "OnInit", "description": "Light)")}},
       {lamp + ".operationType`: the list this stands in runs it as `OnClick`, but it says `OnInit`; leave "
               "`operationType` out, or write `OnClick`"}},
      {"no default item-use operation",
       {{settingsFile, Replace(settings, "\n \"defaultOperationOnItemUse\": {\"description\": \"Use an item\"},", "")}},
       {"Assets/Resources/Game Settings.asset: GameSettings: field `defaultOperationOnItemUse`: required field is "
        "missing: the operation run when an item is used on something that has none for it"}},
      {"no default item-use operation for close-ups",
       {{settingsFile,
         Replace(settings, ",\n \"defaultOperationOnItemUseZoom\": {\"description\": \"Use an item in a close-up\"}", "")}},
       {"Assets/Resources/Game Settings.asset: GameSettings: field `defaultOperationOnItemUseZoom`: required field is "
        "missing: the game has close-ups and items, and this operation is run when an item is used in a close-up on "
        "something that has none for it"}},
      {"no Game Settings at all",
       {{settingsFile, kRemoved}},
       {"Assets/Resources/Game Settings.asset: the settings record `Game Settings` is missing; the game cannot start "
        "without it",
        // Nor has the story a catalogue.
        lamp + ".requirements[0]`: allLevelsVariables refernce is not found in requirement: room:lampOn."}},
      {"a label that no translation defines",
       {{"Assets/Chapter1.asset", Replace(chapter, R"("chapter.one")", R"("chapter.first")")}},
       {"Assets/Chapter1.asset: Chapter: field `nameLabel`: the label `chapter.first` has no text: no translation "
        "table defines it"}},
      {"a label without a text in a language of the game",
       {{"Assets/Translations.txt", "Label;Comment;English\nchapter.one;;\nitem.key;;Key\n"}},
       {"Assets/Chapter1.asset: Chapter: field `nameLabel`: the label `chapter.one` has no text in English"}},
      {"two scenes that open each other as they start",
       {{"Assets/Scenes/Room.scene",
         Replace(room, R"({"name": "Main Camera")",
                 R"({"name": "Opener", "components": [{"type": "OpenSceneOnStart",
                     "scene": {"scene": "Assets/Scenes/Drawer.scene"}, "sceneType": "Zoom"}]}, {"name": "Main Camera")")},
        {"Assets/Scenes/Drawer.scene",
         Replace(drawer, R"({"name": "Main Camera")",
                 R"({"name": "Back", "components": [{"type": "OpenSceneOnStart",
                     "scene": {"scene": "Assets/Scenes/Room.scene"}}]}, {"name": "Main Camera")")}},
       {"Assets/Scenes/Drawer.scene: these scenes open one another as they start, forever: Assets/Scenes/Drawer.scene "
        "-> Assets/Scenes/Room.scene -> Assets/Scenes/Drawer.scene"}},
      {"a sound record with a layer that plays nothing",
       {{"Assets/Click.asset", R"({"type": "SFXObject", "layers": [{"name": "Latch"}]})"}},
       {"Assets/Click.asset: SFXObject: Click Layer[0] `Latch` has no sound file attached."}},
  };
  for (const Case& c : cases) {
    // Adds the case's description to failures in this pass, since all cases share the same
    // expectations.
    SCOPED_TRACE(c.what);
    const Checked checked = Check(c.files);
    EXPECT_EQ(checked.code, 1);
    // Compares texts, number and order, so an additional problem fails the case just as a missing
    // one does.
    EXPECT_EQ(checked.lines, c.lines);
    // The number comes from the case's own list, and the noun must agree with it: one line expects
    // "1 problem in ", two lines expect "2 problems in ".
    EXPECT_THAT(checked.last, ::testing::StartsWith(std::to_string(c.lines.size()) +
                                                    (c.lines.size() == 1 ? " problem in " : " problems in ")));
  }
}

// Checks the sample content where it lies in the source tree, without a copy, so an edit to that
// content which introduces a problem fails here with the full report printed.
TEST(ContentCheck, TheSampleGameHasNoProblem) {
  std::ostringstream out, err;
  EXPECT_EQ(CheckContent(fs::path(ORVO_SOURCE_DIR) / "content/demo", out, err), 0) << out.str() << err.str();
  EXPECT_THAT(out.str(), ::testing::StartsWith("No problems in "));
}

// Covers two ways of not being a game: a folder that does not exist, and one that exists but has
// no game.json.
TEST(ContentCheck, AFolderThatIsNoGameExitsWithTwo) {
  const test::TempFolder folder{"orvo-check"};
  std::ostringstream out, err;
  EXPECT_EQ(CheckContent(folder.path() / "nowhere", out, err), 2);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("does not exist"));
  EXPECT_EQ(CheckContent(folder.path(), out, err), 2);
  // `err` still holds the first call's message, which is harmless because this text differs from
  // the one looked for before.
  EXPECT_THAT(err.str(), ::testing::HasSubstr("is no game: game.json"));
  // Checked after both calls: neither may print a closing count, since nothing was checked.
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace orvo::play
