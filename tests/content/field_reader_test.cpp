/*
 * Wraps snippets of JSON fields in a small scene, loads it, and checks what the Probe component
 * then holds or what the LoadError says when a snippet is refused. ProbeScene builds the scene
 * text, and WriteSupportFiles puts down the files a snippet may refer to. A new Harness per case
 * keeps engine, registry and record files apart from the case before. Good snippets are built
 * straight from text, bad ones from a scene file in the content folder. The last test registers a
 * reader with a check of its own and expects its failure to name the place in the same form.
 */
#include "content/field_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/load_error.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::StartsWith;

// A content folder with a few files the cases refer to.
void WriteSupportFiles(const TempContent& content) {
  // Both files load without fault. Key serves the good cases and the lookup of an id it does not
  // hold; Folder is well formed but of the wrong type for a field that wants a Note.
  content.Write("Assets/Key.asset", R"({"type": "Note", "text": "key"})");
  content.Write("Assets/Folder.asset", R"({"type": "Folder", "label": "f"})");
  // `colour` is no field of Note, so the fault lies in this file and not in the scene that refers
  // to it. The case that uses it expects the error to name this file.
  content.Write("Assets/Broken.asset", R"({"type": "Note", "text": "x", "colour": 1})");
  // ProbeScene does hold an object `A`, so this reference is refused because it stands in a record
  // file, not because it dangles.
  content.Write("Assets/ShelfFolder.asset", R"({"type": "Folder", "label": "f", "shelf": {"object": "A"}})");
  // The file exists, so the case that refers to it as a record fails on the ending of its name and
  // not on a missing file.
  content.Write("Assets/Other.scene", R"({"objects": []})");
}

// A scene with root "A" (child "B") holding one Probe with these fields.
std::string ProbeScene(const std::string& fields) {
  // The fields follow a comma, so they must not be empty or end in a comma: either would make the
  // scene invalid JSON. Child `B` has no components, which gives `A/B` as an object that exists
  // but has no Probe.
  return R"({"objects": [{"name": "A", "components": [{"type": "Probe", )" + fields +
         R"(}], "children": [{"name": "B"}]}]})";
}

// Covers number ranges up to their ends, the two forms of a colour, short points, nulls, empty
// lists and strings, absent fields and references.
TEST(FieldReader, ReadsValuesInEachAcceptedForm) {
  struct Case {
    const char* fields;
    // Runs after the whole scene is built, so references to scene objects are resolved by then.
    std::function<void(const Probe&)> check;
  };
  // The integer cases sit on the edges: 4294967295 is the largest value `small` takes and
  // -2147483648 the smallest for `count`. One step further is out of range.
  const Case cases[] = {
      {R"("ratio": 3)", [](const Probe& p) { EXPECT_FLOAT_EQ(p.ratio, 3.0f); }},
      {R"("precise": -1.5e3)", [](const Probe& p) { EXPECT_DOUBLE_EQ(p.precise, -1500.0); }},
      {R"("small": 4294967295)", [](const Probe& p) { EXPECT_EQ(p.small, 4294967295u); }},
      {R"("count": -2147483648)", [](const Probe& p) { EXPECT_EQ(p.count, -2147483648); }},
      {R"("tint": "#00ff7f")",
       [](const Probe& p) {
         // 00 gives 0, ff gives 255/255 = 1 and 7f gives 127/255. Six digits name no alpha, which
         // then is 1.
         EXPECT_EQ(p.tint, (engine::Color{0, 1, 127.0f / 255.0f, 1}));
       }},
      {R"("tint": [0.25, 0.5, 0.75, 0])",
       [](const Probe& p) {
         // These fractions are exact in binary, so plain equality holds. The alpha of 0 is taken
         // as written and not replaced by 1.
         EXPECT_EQ(p.tint, (engine::Color{0.25f, 0.5f, 0.75f, 0}));
       }},
      {R"("point": [1, 2, 3])",
       [](const Probe& p) {
         EXPECT_EQ(p.point, (engine::Vector3{1, 2, 3}));
       }},
      {R"("point": [1, 2])",
       [](const Probe& p) {
         // A point may leave out its third number, which is then 0. The `offset` field is stricter
         // and takes exactly two.
         EXPECT_EQ(p.point, (engine::Vector3{1, 2, 0}));
       }},
      {R"("mood": 5)", [](const Probe& p) { EXPECT_EQ(p.mood, Mood::Calm); }},
      {R"("maybe": null)", [](const Probe& p) { EXPECT_FALSE(p.maybe.has_value()); }},
      {R"("note": null, "target": null)",
       [](const Probe& p) {
         // Null is accepted both for a record and for a scene object, and gives a null pointer in
         // each.
         EXPECT_EQ(p.note, nullptr);
         EXPECT_EQ(p.target, nullptr);
       }},
      {R"("tags": [])", [](const Probe& p) { EXPECT_TRUE(p.tags.empty()); }},
      {R"("label": "")", [](const Probe& p) { EXPECT_EQ(p.label, ""); }},
      // Absent fields keep their defaults.
      {R"("flag": false)",
       [](const Probe& p) {
         EXPECT_EQ(p.mood, Mood::Happy);
         EXPECT_EQ(p.tint, engine::Color{});
         EXPECT_FALSE(p.maybe.has_value());
         EXPECT_TRUE(p.next.empty());
       }},
      {R"("notes": [{"type": "Fancy", "text": "f", "flourish": 2}, {"asset": "Assets/Key.asset"}, null])",
       [](const Probe& p) {
         // A null entry keeps its place in the list, so the size is 3 and not 2. The check is
         // fatal because the next lines index the list.
         ASSERT_EQ(p.notes.size(), 3u);
         EXPECT_EQ(p.notes[0]->text, "f");
         EXPECT_EQ(p.notes[1]->text, "key");
         EXPECT_EQ(p.notes[2], nullptr);
       }},
      {R"("target": {"object": "A"}, "peer": {"object": "A"})",
       [](const Probe& p) {
         // The same reference form gives the object itself for `target` and its Probe for `peer`.
         // Here the Probe refers to itself, so a component can be found by a reference written in
         // its own fields.
         EXPECT_EQ(p.target, &p.gameObject());
         EXPECT_EQ(p.peer, &p);
       }},
  };
  // One folder serves all the cases, since none of them changes the support files.
  TempContent content;
  WriteSupportFiles(content);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Harness h(content.root());
    engine::Scene& scene = h.engine.scenes().CreateScene("Test");
    // The scene comes from the string. `Assets/Values.scene` is only the name it goes by and is
    // not written to the folder.
    h.loader.BuildFromText(scene, "Assets/Values.scene", ProbeScene(c.fields));
    const Probe* probe = scene.Find("A")->GetComponent<Probe>();
    // A fatal failure leaves the whole test, so the cases after this one would not run.
    ASSERT_NE(probe, nullptr);
    c.check(*probe);
  }
}

// One faulty snippet with the parts its LoadError must carry. The defaults fit a fault in the
// scene itself; cases whose fault lies in a referenced file override `file` and `objectPath`.
struct BadField {
  const char* what;
  std::string fields;
  // The path from the component down to the fault: a dot steps into a record, brackets hold an
  // index counted from 0, as in `notes[0].links[0].flourishes`.
  std::string field;
  std::string problem;                    // the start of it
  std::string file = "Assets/Bad.scene";  // where the fault is
  // Components are counted from 1, unlike list elements.
  std::string objectPath = "A (component 1, Probe)";
};

TEST(FieldReader, RejectsBadFieldsNamingFileObjectAndField) {
  // Range faults are told apart from type faults: 1.5 is not an integer at all, while 3000000000
  // is one that does not fit. The number -3.5e38 fits a double but lies beyond the float limit of
  // 3.4028235e38, so it is refused and not turned into infinity. Dangling references say which
  // step failed: the file, the id in it, the object or the component on it.
  const BadField cases[] = {
      {"unknown field", R"("cont": 1)", "cont", "unknown field; Probe has flag, count, big"},
      {"unknown field in an inline record", R"("note": {"type": "Note", "text": "x", "wieght": 1})", "note.wieght",
       "unknown field; Note has text, weight, next, links"},
      {"unknown field deeper down",
       R"("notes": [{"type": "Note", "text": "x", "links": [{"type": "Fancy", "text": "y", "flourishes": 1}]}])",
       "notes[0].links[0].flourishes", "unknown field; Fancy has text, weight, next, links, flourish"},
      {"unknown inline type", R"("note": {"type": "Nope"})", "note.type", "unknown type `Nope`"},
      {"component type inline", R"("note": {"type": "Probe"})", "note.type", "`Probe` is a component type"},
      {"required field missing", R"("note": {"type": "Note"})", "note.text", "required field is missing"},
      {"string for an integer", R"("count": "three")", "count", R"(expected an integer, got "three")"},
      {"fraction for an integer", R"("count": 1.5)", "count", "expected an integer, got 1.5"},
      {"integer out of range", R"("count": 3000000000)", "count",
       "the integer 3000000000 is out of range (-2147483648 to 2147483647)"},
      {"negative unsigned", R"("small": -1)", "small", "the integer -1 is out of range (0 to 4294967295)"},
      {"number beyond a float", R"("ratio": 1e39)", "ratio",
       "the number 1e+39 does not fit a float (at most 3.4028235e+38 either way)"},
      {"negative number beyond a float", R"("ratio": -3.5e38)", "ratio", "the number -3.5e+38 does not fit a float"},
      {"vector element beyond a float", R"("offset": [1, 1e39])", "offset[1]", "the number 1e+39 does not fit a float"},
      {"point element beyond a float", R"("point": [1e39, 0, 0])", "point[0]", "the number 1e+39 does not fit a float"},
      {"number for a bool", R"("flag": 1)", "flag", "expected true or false, got 1"},
      {"number for a string", R"("label": 7)", "label", "expected a string, got 7"},
      {"wrong list element", R"("tags": ["a", 2])", "tags[1]", "expected a string, got 2"},
      {"object for a list", R"("tags": {"a": 1})", "tags", "expected a list"},
      {"short vector", R"("offset": [1])", "offset", "expected [x, y], got [1]"},
      {"long vector", R"("offset": [1, 2, 3])", "offset", "expected [x, y], got [1,2,3]"},
      {"bad hex colour", R"("tint": "#12345")", "tint", "expected a colour"},
      {"colour out of 0..1", R"("tint": [255, 0, 0, 255])", "tint", "expected a colour"},
      {"unknown enum name", R"("mood": "Angry")", "mood",
       "unknown value `Angry`; the values are Happy (1), Sad (2), Calm (5)"},
      {"unknown enum number", R"("mood": 3)", "mood", "no value is numbered 3; the values are Happy (1)"},
      {"bad enum in a list", R"("moods": ["Sad", true])", "moods[1]", "expected a value name or number, got true"},
      {"dangling object", R"("target": {"object": "A/Nope"})", "target",
       "dangling reference: no object `A/Nope` in this scene"},
      {"object without the component", R"("peer": {"object": "A/B"})", "peer",
       "dangling reference: `A/B` has no Probe"},
      {"object reference with an extra key", R"("target": {"object": "A", "why": 1})", "target",
       R"(expected {"object": "Root/Child"}, got {"object":"A","why":1})"},
      {"missing asset file", R"("shared": {"asset": "Assets/Missing.asset"})", "shared",
       "dangling reference: the file `Assets/Missing.asset` does not exist"},
      {"missing id in this file", R"("shared": {"asset": "#Nope"})", "shared",
       "dangling reference: this file has no record with the id `Nope`"},
      {"missing id in another file", R"("shared": {"asset": "Assets/Key.asset#Nope"})", "shared",
       "dangling reference: `Assets/Key.asset` has no record with the id `Nope`"},
      {"asset of the wrong type", R"("shared": {"asset": "Assets/Folder.asset"})", "shared",
       "expected a Note, got a Folder"},
      {"inline record of the wrong type", R"("note": {"type": "Folder", "label": "x"})", "note",
       "expected a Note, got a Folder"},
      {"id of a base type for a derived field",
       R"("note": {"type": "Note", "id": "Plain", "text": "x"}, "fancy": {"asset": "#Plain"})", "fancy",
       "expected a Fancy, got a Note"},
      {"not a record file", R"("shared": {"asset": "Assets/Other.scene"})", "shared",
       "a record file's name ends with \".asset\""},
      {"path climbing out", R"("picture": "Assets/../../secret.png")", "picture",
       "the path `Assets/../../secret.png` is refused: the path climbs out of the content folder"},
      {"scene path climbing out", R"("next": {"scene": "../Other.scene"})", "next",
       "the scene path `../Other.scene` is refused: the path climbs out of the content folder"},
      {"absolute asset path", R"("shared": {"asset": "/etc/Key.asset"})", "shared",
       "the path `/etc/Key.asset` is refused: the path is absolute"},
      {"absolute text path", R"("table": {"text": "/etc/passwd"})", "table",
       "the path `/etc/passwd` is refused: the path is absolute"},
      {"missing scene file", R"("next": {"scene": "Assets/Nowhere.scene"})", "next",
       "the scene file `Assets/Nowhere.scene` does not exist"},
      {"missing template file", R"("prefab": {"template": "Assets/Nowhere.template"})", "prefab",
       "the template file `Assets/Nowhere.template` does not exist"},
      {"missing text file", R"("table": {"text": "Assets/Nowhere.txt"})", "table",
       "the text file `Assets/Nowhere.txt` does not exist"},
      {"plain string for a scene", R"("next": "Assets/Other.scene")", "next",
       R"(expected {"scene": "Assets/…/Name.scene"}, got "Assets/Other.scene")"},
      {"duplicate id",
       R"("notes": [{"type": "Note", "id": "Same", "text": "a"}, {"type": "Note", "id": "Same", "text": "b"}])",
       "notes[1].id", "duplicate id `Same`"},
      {"fault inside a referenced file", R"("shared": {"asset": "Assets/Broken.asset"})", "colour", "unknown field",
       "Assets/Broken.asset", "Note"},
      {"record file naming a scene object", R"("folder": {"asset": "Assets/ShelfFolder.asset"})", "shelf",
       "records in .asset files cannot refer to scene objects", "Assets/ShelfFolder.asset", "Folder"},
  };
  TempContent content;
  WriteSupportFiles(content);
  for (const BadField& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same scene file, so it must be written before the build below reads
    // it.
    content.Write("Assets/Bad.scene", ProbeScene(c.fields));
    // A fresh Harness starts with no record files held, which the count at the end of the loop
    // depends on.
    Harness h(content.root());
    engine::Scene& scene = h.engine.scenes().CreateScene("Test");
    const std::optional<LoadError> e = BuildError(h, content.root(), scene);
    if (!e) continue;  // BuildError has reported it
    EXPECT_EQ(e->file(), c.file);
    EXPECT_EQ(e->objectPath(), c.objectPath);
    EXPECT_EQ(e->field(), c.field);
    // Only the start is compared, because some messages go on with long lists of fields or values.
    EXPECT_THAT(e->problem(), StartsWith(c.problem));
    // Puts the full text together from the expected parts, which fixes their order and
    // punctuation. Only the problem is taken from the error, as the case holds just its start.
    EXPECT_EQ(std::string(e->what()), c.file + ": " + c.objectPath + ": field `" + c.field + "`: " + e->problem());
    // Nothing of a failed load stays: no objects, no half-read record files.
    EXPECT_EQ(scene.rootCount(), 0u);
    // This also covers cases that refer to a readable record file, such as Folder.asset, before
    // they fail.
    EXPECT_EQ(h.assets.fileCount(), 0u);
  }
}

TEST(FieldReader, ReaderChecksOfTheirOwnNameTheField) {
  TempContent content;
  content.Write("Assets/Bad.scene",
                R"({"objects": [{"name": "A", "components": [{"type": "Checked", "weight": -1}]}]})");
  Harness h(content.root());
  // Registers the Sign class under another name. The error must show the name used in the content,
  // `Checked`, and not that of the class.
  h.registry.Component<Sign>("Checked", [](Sign&, FieldReader& r) {
    // Starts at 0 so that content without `weight` would pass the check below.
    int weight = 0;
    r.Read("weight", weight);
    // The reader's own check gives only the field and the problem; file, object and component
    // number are added for it.
    if (weight < 0) r.Fail("weight", "must be 0 or more");
  });
  engine::Scene& scene = h.engine.scenes().CreateScene("Test");
  try {
    // The loader gets the full path on disk, yet the error must name the file relative to the
    // content folder.
    h.loader.Build(scene, content.root() / "Assets/Bad.scene");
    // Reached only if the build did not throw. Without it the test would pass when the bad weight
    // is accepted.
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), "Assets/Bad.scene: A (component 1, Checked): field `weight`: must be 0 or more");
  }
}

}  // namespace
}  // namespace orvo::content::test
