/*
 * Checks that content files become live object trees and that a faulty file is refused as a whole.
 * A test points a Harness at the checked-in fixture or at a TempContent folder it has just
 * written, then goes in through the engine, through loader.Build when it wants the LoadError
 * itself, or through loader.Instantiate for a template. Pointer comparisons then show which tree
 * or database holds a record, Probe's awake fields show what was already set when Awake ran, and
 * the root count shows that a refusal left nothing in the scene.
 */
#include "content/scene_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/inline_records.h"
#include "content/load_error.h"
#include "platform/log/log.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Inline records are kept on the root of a tree. The result is null for an object without the
// component, such as Kept/Deep further down, even though the record was written in that object's
// own Probe.
const InlineRecords* InlineOf(const engine::GameObject& root) { return root.GetComponent<InlineRecords>(); }

// Compares addresses, not contents: a record with the same text in another tree does not count as
// owned by this one. A root without inline records owns nothing.
bool Owns(const engine::GameObject& root, const Record* record) {
  const InlineRecords* inlined = InlineOf(root);
  if (!inlined) return false;
  return std::any_of(inlined->records().begin(), inlined->records().end(),
                     [&](const auto& r) { return r.get() == record; });
}

TEST(SceneLoader, BuildsTheObjectTreeWithTransformsLayersAndActiveFlags) {
  Harness h(Fixture("good"));
  engine::Scene& scene = h.LoadScene("Assets/Game/Scenes/Room.scene");

  ASSERT_EQ(scene.rootCount(), 2u);
  engine::GameObject& room = *scene.rootObjects()[0];
  EXPECT_EQ(room.name(), "Room");
  EXPECT_EQ(scene.rootObjects()[1]->name(), "Hall");
  EXPECT_EQ(room.layer(), h.engine.layers().NameToLayer("UI"));
  EXPECT_EQ(room.transform().localPosition(), (engine::Vector3{1, 2, 3}));
  EXPECT_TRUE(engine::Approximately(room.transform().localEulerAngles().z, 90, 1e-3f));
  EXPECT_EQ(room.transform().localScale(), (engine::Vector3{2, 2, 1}));

  engine::GameObject* lamp = scene.Find("Room/Lamp");
  engine::GameObject* bulb = scene.Find("Room/Lamp/Bulb");
  ASSERT_TRUE(lamp && bulb);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_EQ(lamp->layer(), 9);
  // Room is scaled by 2 on x and y, but a local scale leaves the parent's out, so Lamp still reads
  // 1.
  EXPECT_EQ(lamp->transform().localScale(), (engine::Vector3{1, 1, 1}));
  // Components under an inactive object are built but not woken.
  EXPECT_EQ(bulb->GetComponent<Probe>()->label, "bulb");
  EXPECT_EQ(bulb->GetComponent<Probe>()->awakeCount, 0);
  EXPECT_EQ(scene.Find("Hall/Guard")->GetComponent<Sign>()->caption, "guard");
}

TEST(SceneLoader, ReadsEveryFieldKindAndResolvesReferencesBeforeAwake) {
  Harness h(Fixture("good"));
  engine::Scene& scene = h.LoadScene("Assets/Game/Scenes/Room.scene");
  engine::GameObject& room = *scene.Find("Room");
  engine::GameObject& lamp = *scene.Find("Room/Lamp");
  const Probe& p = *room.GetComponent<Probe>();

  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -7);
  // Five billion does not fit in 32 bits, and four billion is above the signed 32-bit limit of
  // 2147483647, so these two fail if a field is read at the wrong width or sign.
  EXPECT_EQ(p.big, 5000000000);
  EXPECT_EQ(p.small, 4000000000u);
  EXPECT_FLOAT_EQ(p.ratio, 2.0f);
  EXPECT_DOUBLE_EQ(p.precise, 0.25);
  EXPECT_EQ(p.label, "hello");
  EXPECT_EQ(p.mood, Mood::Sad);
  EXPECT_EQ(p.moods, (std::vector<Mood>{Mood::Calm, Mood::Happy}));
  // An empty optional compares unequal to 3, so this checks both that the field was set and its
  // value.
  EXPECT_EQ(p.maybe, 3);
  EXPECT_EQ(p.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p.offset, (engine::Vector2{1.5f, -2}));
  EXPECT_EQ(p.point, (engine::Vector3{3, 4, 0}));
  EXPECT_EQ(p.tint, (engine::Color{1, 0, 0, 128.0f / 255.0f}));
  EXPECT_EQ(p.shade, (engine::Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(p.next.ScenePath(), "Assets/Game/Scenes/Hall.scene");
  EXPECT_EQ(p.prefab.path, "Assets/Game/Window.template");
  EXPECT_EQ(p.table.path, "Assets/Game/Translations.txt");
  EXPECT_EQ(p.table.text(), "key;en;de\nHello;Hello;Hallo\n");
  EXPECT_EQ(p.picture.path, "Assets/Game/Pictures/Room.png");

  // The inline record belongs to the tree it was written in.
  ASSERT_NE(p.note, nullptr);
  EXPECT_EQ(p.note->text, "inline note");
  EXPECT_EQ(p.note->weight, 2);
  EXPECT_EQ(p.note->id(), "Inline");
  EXPECT_EQ(p.note->file(), "Assets/Game/Scenes/Room.scene");
  EXPECT_TRUE(Owns(room, p.note));

  // Records from .asset files are the database's, one per file or id.
  EXPECT_EQ(p.shared, h.assets.Load<Note>("Assets/Game/Items/Key.asset"));
  ASSERT_EQ(p.notes.size(), 2u);
  EXPECT_EQ(p.notes[1], h.assets.Load<Note>("Assets/Game/Chapter1.asset#Intro"));

  // "#Later" is written further down, in another root's tree.
  const Probe& guard = *scene.Find("Hall/Guard")->GetComponent<Probe>();
  ASSERT_NE(guard.note, nullptr);
  // One record is reached three ways: as an element of a list, through a Note pointer and through
  // a Fancy pointer. All must give the same object, not copies of it.
  EXPECT_EQ(p.notes[0], guard.note);
  EXPECT_EQ(p.fancy, guard.note);
  EXPECT_EQ(p.fancy->flourish, 3);
  // Room's Probe only refers to this record. It is owned by Hall, the tree it was written in.
  EXPECT_TRUE(Owns(*scene.Find("Hall"), guard.note));

  // Object references point forward to a child and to a later root.
  EXPECT_EQ(p.target, &lamp);
  EXPECT_EQ(p.targetTransform, &lamp.transform());
  EXPECT_EQ(p.targetHandle.Get(), scene.Find("Room/Lamp/Bulb"));
  EXPECT_EQ(p.peer, &guard);

  // Probe::Awake copies what it finds at that moment. Had references been filled in after waking,
  // awakeTarget would read "(none)" and awakeNote would be null, although the fields themselves
  // look right by now.
  EXPECT_EQ(p.awakeCount, 1);
  EXPECT_EQ(p.awakeTarget, "Lamp");
  EXPECT_EQ(p.awakeNote, p.note);
}

// Inside this unnamed namespace the name hides the BadScene of test_content.h. Here scene is the
// text of the whole file rather than just its objects, so that a case can also break the top
// level.
struct BadScene {
  const char* what;
  std::string scene;
  std::string objectPath;
  std::string field;
  std::string problem;  // the start of it
};

// A scene with root "A" (child "B") and the given components on A.
std::string WithComponents(const std::string& components) {
  // B has no components, which makes A/B a path that exists but cannot satisfy a reference to a
  // Probe.
  return R"({"objects": [{"name": "A", "components": [)" + components + R"(], "children": [{"name": "B"}]}]})";
}

TEST(SceneLoader, RejectsBadObjectsNamingFileObjectAndField) {
  // The expected paths count from 1. An object is called by its name where it has a usable one,
  // otherwise by its place: the second child of A without a name is "A/(child 2)", and a root with
  // a refused name is "(object 1)". A component adds its position and, once known, its type, as in
  // "A (component 2, Nope)". Faults above the objects have an empty path.
  const BadScene cases[] = {
      {"unknown type", WithComponents(R"({"type": "Probe"}, {"type": "Nope"})"), "A (component 2, Nope)", "type",
       "unknown type `Nope`"},
      {"record type as a component", WithComponents(R"({"type": "Note", "text": "x"})"), "A (component 1, Note)",
       "type", "`Note` is a record type"},
      {"component without type", WithComponents(R"({"count": 1})"), "A (component 1)", "type",
       "required field is missing"},
      {"unknown object field", R"({"objects": [{"name": "A", "posiiton": [0, 0]}]})", "A", "posiiton",
       "unknown field; an object has name, active, layer, position, rotation, scale, components, children"},
      {"unknown top-level key", R"({"objcts": []})", "", "objcts", "unknown field"},
      {"object without name", R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"active": true}]}]})",
       "A/(child 2)", "name", "required field is missing"},
      {"root without name", R"({"objects": [{"layer": 1}]})", "(object 1)", "name", "required field is missing"},
      {"slash in a name", R"({"objects": [{"name": "A/B"}]})", "(object 1)", "name",
       "`A/B`: an object's name cannot hold \"/\""},
      {"empty name", R"({"objects": [{"name": ""}]})", "(object 1)", "name", "an object's name cannot be empty"},
      {"dot as a name", R"({"objects": [{"name": "A", "children": [{"name": "."}]}]})", "A/(child 1)", "name",
       "`.`: an object's name cannot be \".\" or \"..\""},
      {"dot-dot as a name", R"({"objects": [{"name": ".."}]})", "(object 1)", "name",
       "`..`: an object's name cannot be \".\" or \"..\""},
      {"control character in a name", R"({"objects": [{"name": "A\u0007B"}]})", "(object 1)", "name",
       "an object's name cannot hold a control character"},
      {"a scene that loads itself",
       R"({"objects": [{"name": "A", "components": [
         {"type": "LoadSceneOnStart", "scene": {"scene": "Assets/Bad.scene"}}]}]})",
       "A (component 1, LoadSceneOnStart)", "scene",
       "a scene cannot load itself: each copy would load another one"},
      {"unknown layer", R"({"objects": [{"name": "A", "layer": "Nope"}]})", "A", "layer",
       "unknown layer `Nope`; the named layers are Default, TransparentFX, Ignore Raycast, Water, UI"},
      {"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})", "A", "layer",
       "the integer 32 is out of range (0 to 31)"},
      {"children not a list", R"({"objects": [{"name": "A", "children": {"name": "B"}}]})", "A", "children",
       "expected a list"},
      {"object not an object", R"({"objects": [{"name": "A", "children": ["B"]}]})", "A/(child 1)", "",
       "an object is written {\"name\": …}, got \"B\""},
      {"transform of the wrong shape", R"({"objects": [{"name": "A", "scale": [1]}]})", "A", "scale",
       "expected [x, y, z] or [x, y], got [1]"},
  };
  for (const BadScene& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is declared before the harness that reads from it, so it is removed only after
    // the harness is gone. Each case gets its own pair and cannot see what an earlier one loaded.
    TempContent content;
    // The case of a scene that loads itself depends on this path: its JSON names Assets/Bad.scene.
    content.Write("Assets/Bad.scene", c.scene);
    Harness h(content.root());
    engine::Scene& scene = h.engine.scenes().CreateScene("Test");
    const std::optional<LoadError> e = BuildError(h, content.root(), scene);
    // The failure already recorded does not stop the test, and an empty optional must not be
    // dereferenced below.
    if (!e) continue;  // BuildError has reported it
    EXPECT_EQ(e->file(), "Assets/Bad.scene");
    EXPECT_EQ(e->objectPath(), c.objectPath);
    EXPECT_EQ(e->field(), c.field);
    EXPECT_THAT(e->problem(), StartsWith(c.problem));
    // Holds even where the fault comes late, as with the second component of A: what was built
    // before it must not stay in the scene.
    EXPECT_EQ(scene.rootCount(), 0u);
  }
}

// `levels` objects, each the only child of the one before.
std::string Chain(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += std::string(i ? ", \"children\": [" : "") + "{\"name\": \"n\"";
  for (int i = 0; i < levels; ++i) text += std::string(i ? "]}" : "}");
  return text;
}

// The limit itself is allowed and one level more is not, for scenes and templates alike.
TEST(SceneLoader, ObjectTreesDeeperThanTheLimitAreRefused) {
  TempContent content;
  content.Write("Assets/Deep.scene", "{\"objects\": [" + Chain(kMaxObjectDepth) + "]}");
  content.Write("Assets/Bad.scene", "{\"objects\": [" + Chain(kMaxObjectDepth + 1) + "]}");
  content.Write("Assets/Deep.template", "{\"object\": " + Chain(kMaxObjectDepth) + "}");
  content.Write("Assets/Bad.template", "{\"object\": " + Chain(kMaxObjectDepth + 1) + "}");
  Harness h(content.root());
  // The path of the last permitted object: kMaxObjectDepth names joined by slashes.
  std::string deepest = "n";
  for (int i = 1; i < kMaxObjectDepth; ++i) deepest += "/n";

  engine::Scene& scene = h.LoadScene("Assets/Deep.scene");
  EXPECT_NE(scene.Find(deepest), nullptr);
  // Find on an object starts below that object, so the leading "n/" for the root is cut off.
  EXPECT_NE(h.loader.Instantiate({"Assets/Deep.template"}, scene).Find(deepest.substr(2)), nullptr);
  for (const char* bad : {"scene", "template"}) {
    SCOPED_TRACE(bad);
    try {
      // Compares text; two char pointers would compare by address.
      if (bad == std::string("scene")) {
        // Build is called directly because a load through the engine turns the LoadError into a
        // failed operation, and its separate parts could not be checked.
        h.loader.Build(h.engine.scenes().CreateScene("Test"), content.root() / "Assets/Bad.scene");
      } else {
        h.loader.Instantiate({"Assets/Bad.template"}, scene);
      }
      ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
      // The error is placed on the last object that was still allowed, at the field whose contents
      // would go one level too deep.
      EXPECT_EQ(e.objectPath(), deepest);
      EXPECT_EQ(e.field(), "children");
      EXPECT_EQ(e.problem(), "objects are nested deeper than 128 levels");
    }
  }
}

TEST(SceneLoader, SyntaxErrorsGiveTheLineAndColumn) {
  TempContent content;
  content.Write("Assets/Bad.scene", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n");
  content.Write("Assets/Bad.asset", "{\"type\": \"Note\",\n \"text\": \"x\"\n \"weight\": 1}");
  // The word breaks off after "tru" in columns 21 to 23, so the error is at the brace in column
  // 24, where the "e" was due.
  content.Write("Assets/Bad.template", "{\"object\": {\"name\": tru}}");
  Harness h(content.root());
  engine::Scene& scene = h.engine.scenes().CreateScene("Test");

  try {
    h.loader.Build(scene, content.root() / "Assets/Bad.scene");
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.column(), 18);
    EXPECT_THAT(e.what(), StartsWith("Assets/Bad.scene: line 3, column 18: invalid JSON: syntax error"));
  }
  try {
    h.assets.Load("Assets/Bad.asset");
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "Assets/Bad.asset");
    // The place is the end of the token that could not follow.
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.column(), 9);
  }
  try {
    h.loader.Instantiate({"Assets/Bad.template"}, scene);
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "Assets/Bad.template");
    EXPECT_EQ(e.line(), 1);
    EXPECT_EQ(e.column(), 24);
  }
  // Covers both the scene build and the template, since they were given the same scene.
  EXPECT_EQ(scene.rootCount(), 0u);
}

TEST(SceneLoader, InlineRecordsLiveAndDieWithTheirTree) {
  TempContent content;
  content.Write("Assets/Kept.scene", R"({"objects": [
    {"name": "Kept", "children": [
      {"name": "Deep", "components": [{"type": "Probe", "note": {"type": "Marker", "text": "kept"}}]}]},
    {"name": "Lost", "components": [
      {"type": "Probe", "note": {"type": "Marker", "text": "lost"}, "shared": {"asset": "#Mine"}},
      {"type": "Probe", "note": {"type": "Marker", "id": "Mine", "text": "mine"}}]}
  ]})");
  Harness h(content.root());
  std::map<std::string, bool> gone;  // by text
  // Marker has to be registered before the scene is loaded, as the scene's notes are of that type.
  h.registry.Record<Marker>("Marker", [&gone](Marker& m, FieldReader& r) {
    // The text must be read first because it is the key below. Looking it up adds an entry that is
    // false, and a std::map never moves its entries, so the address stays good while others are
    // added.
    ReadNote(m, r);
    m.destroyed = &gone[m.text];
  });

  engine::Scene& scene = h.LoadScene("Assets/Kept.scene");
  engine::GameObject& kept = *scene.Find("Kept");
  engine::GameObject& lost = *scene.Find("Lost");
  const auto lostProbes = lost.GetComponents<Probe>();
  ASSERT_EQ(lostProbes.size(), 2u);
  // "#Mine" is used in the first Probe and defined in the second, so the id is found although it
  // comes later in the file.
  EXPECT_EQ(lostProbes[0]->shared, lostProbes[1]->note);
  ASSERT_NE(InlineOf(kept), nullptr);
  EXPECT_EQ(InlineOf(kept)->records().size(), 1u);
  // Two records, not three: "shared" refers to the one with the id Mine and adds none of its own.
  EXPECT_EQ(InlineOf(lost)->records().size(), 2u);
  EXPECT_EQ(InlineOf(*scene.Find("Kept/Deep")), nullptr);
  EXPECT_EQ(gone, (std::map<std::string, bool>{{"kept", false}, {"lost", false}, {"mine", false}}));

  // A tree kept across the unload takes its records along; the other tree's go with it.
  h.engine.scenes().DontDestroyOnLoad(kept);
  h.engine.scenes().UnloadSceneAsync("Assets/Kept.scene");
  // The unload is only requested above; the frame carries it out.
  h.engine.Tick(0.02f);
  EXPECT_EQ(gone, (std::map<std::string, bool>{{"kept", false}, {"lost", true}, {"mine", true}}));
  engine::Scene& keepAlive = h.engine.scenes().keepAliveScene();
  ASSERT_NE(keepAlive.Find("Kept/Deep"), nullptr);
  EXPECT_EQ(keepAlive.Find("Kept/Deep")->GetComponent<Probe>()->note->text, "kept");

  h.engine.DestroyImmediate(*keepAlive.Find("Kept"));
  // No frame is needed here: DestroyImmediate takes the tree and its record at once.
  EXPECT_TRUE(gone["kept"]);
}

TEST(SceneLoader, InstantiatesATemplateAndWakesItOnceItsReferencesAreSet) {
  Harness h(Fixture("good"));
  engine::Scene& scene = h.LoadScene("Assets/Game/Scenes/Room.scene");
  const TemplateRef window = scene.Find("Room")->GetComponent<Probe>()->prefab;

  engine::GameObject& first = h.loader.Instantiate(window, scene);
  EXPECT_EQ(first.parent(), nullptr);
  EXPECT_EQ(first.scene(), &scene);
  // Room and Hall from the file, plus the new copy.
  EXPECT_EQ(scene.rootCount(), 3u);
  const Probe& probe = *first.GetComponent<Probe>();
  const Probe& panel = *first.Find("Panel")->GetComponent<Probe>();
  // No frame has run since Instantiate, so the copy was woken before the call returned.
  EXPECT_EQ(probe.awakeCount, 1);
  EXPECT_EQ(probe.awakeTarget, "Panel");
  EXPECT_EQ(probe.awakeNote, probe.note);
  EXPECT_EQ(panel.awakeCount, 1);
  // A child can refer back up to its own root as well as the root down to the child.
  EXPECT_EQ(panel.peer, &probe);
  EXPECT_EQ(probe.shared, probe.note);
  EXPECT_TRUE(Owns(first, probe.note));
  EXPECT_EQ(probe.notes.at(0), h.assets.Load<Note>("Assets/Game/Items/Key.asset"));

  // A second copy, as a child: paths still start at the template's root; inline records are its own.
  engine::GameObject& room = *scene.Find("Room");
  engine::GameObject& second = h.loader.Instantiate(window, scene, &room);
  EXPECT_EQ(second.parent(), &room);
  EXPECT_EQ(scene.Find("Room/Window"), &second);
  const Probe& copy = *second.GetComponent<Probe>();
  EXPECT_EQ(copy.awakeTarget, "Panel");
  // The copy points at its own Panel, not at that of the first copy.
  EXPECT_EQ(copy.target, second.Find("Panel"));
  EXPECT_NE(copy.note, probe.note);
  // Unlike the inline note, a record from an .asset file is the same object in both copies.
  EXPECT_EQ(copy.notes.at(0), probe.notes.at(0));
}

TEST(SceneLoader, AFailedInstantiationLeavesNothingBehind) {
  TempContent content;
  // P sits below W, and a path in a template starts at its root, so plain "P" finds nothing
  // although an object of that name exists.
  content.Write("Assets/Broken.template", R"({"object": {"name": "W", "children": [
    {"name": "P", "components": [{"type": "Probe", "target": {"object": "P"}}]}]}})");
  content.Write("Assets/NoObject.template", R"({"objects": []})");
  Harness h(content.root());
  engine::Scene& scene = h.engine.scenes().CreateScene("Test");

  try {
    h.loader.Instantiate({"Assets/Broken.template"}, scene);
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "Assets/Broken.template");
    EXPECT_EQ(e.objectPath(), "W/P (component 1, Probe)");
    EXPECT_EQ(e.field(), "target");
    EXPECT_EQ(e.problem(), "dangling reference: no object `P` in this template");
  }
  // W and P were part of the refused tree, and neither may remain.
  EXPECT_EQ(scene.rootCount(), 0u);
  try {
    h.loader.Instantiate({"Assets/NoObject.template"}, scene);
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    // The file has "objects", the key of a scene, where a template needs "object". With no object
    // to name, the message goes straight from the file to the field.
    EXPECT_EQ(e.what(), std::string("Assets/NoObject.template: field `object`: required field is missing"));
  }
  EXPECT_THROW(h.loader.Instantiate({"Assets/Missing.template"}, scene), LoadError);
  EXPECT_THROW(h.loader.Instantiate({"../Outside.template"}, scene), LoadError);
  EXPECT_EQ(scene.rootCount(), 0u);
}

TEST(SceneLoader, LoadsThroughTheEngineAndAMalformedFileFailsTheOperation) {
  TempContent content;
  content.Write("Assets/Good.scene", R"({"objects": [{"name": "G", "components": [{"type": "Probe"}]}]})");
  content.Write("Assets/Bad.scene", "{\"objects\": [\n  {\"name\": \"G\" \"active\": true}]}");
  // A/B exists but has no Probe, so the reference fails on the component and not on the path.
  content.Write("Assets/Dangling.scene", WithComponents(R"({"type": "Probe", "peer": {"object": "A/B"}})"));
  Harness h(content.root());
  log::CaptureSink log;

  for (const char* path : {"Assets/Bad.scene", "Assets/Dangling.scene"}) {
    SCOPED_TRACE(path);
    const auto failed = h.engine.scenes().LoadSceneAsync(path);
    // LoadSceneAsync only makes the request; one frame completes it, whether it succeeds or fails.
    h.engine.Tick(0.02f);
    ASSERT_TRUE(failed->isDone());
    EXPECT_FALSE(failed->succeeded());
    // The scene of a failed load is not kept, not even as an empty one.
    EXPECT_EQ(h.engine.scenes().sceneCount(), 0u);
  }
  const auto errors = log.Texts(log::Level::Error);
  // One error for each failed load, in the order they were requested. The size must be right
  // before the elements are read.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("Assets/Bad.scene: line 2, column 23: invalid JSON: syntax error"));
  EXPECT_THAT(errors[1], HasSubstr("Assets/Dangling.scene: A (component 1, Probe): field `peer`: dangling reference: "
                                   "`A/B` has no Probe"));

  // The engine goes on and loads the next scene.
  const auto loaded = h.engine.scenes().LoadSceneAsync("Assets/Good.scene");
  h.engine.Tick(0.02f);
  ASSERT_TRUE(loaded->succeeded()) << loaded->error();
  const Probe* probe = loaded->scene()->Find("G")->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->awakeCount, 1);
  // Probe asks for no updates, yet after a further frame it must still count as started.
  h.engine.Tick(0.02f);
  EXPECT_TRUE(probe->started());
}

}  // namespace
}  // namespace orvo::content::test
