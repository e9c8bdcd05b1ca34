/*
 * Registers the test types with their field readers and sets up the objects that the content tests
 * load through. A Harness fills its registry and makes its loader the engine's scene builder.
 * BuildError, ComponentError and ExpectRefused build on it: each loads Assets/Bad.scene straight
 * through the loader and hands back or checks the LoadError, so that file has to be written before
 * the build.
 */
#include "test_content.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "content/engine_types.h"
#include "support/load_scene.h"

namespace orvo::content::test {

// Takes the base type so that derived records can share it. Only text is required; a field left
// out of the file keeps the default from the struct.
void ReadNote(Note& note, FieldReader& reader) {
  reader.Required("text", note.text);
  reader.Read("weight", note.weight);
  reader.Read("next", note.next);
  reader.Read("links", note.links);
}

void RegisterTestTypes(TypeRegistry& registry) {
  // The type catalogue lists fields in the order of these calls, and its test compares the whole
  // list, so a new or moved field has to be changed there too.
  registry.Component<Probe>("Probe", [](Probe& c, FieldReader& r) {
    r.Read("flag", c.flag);
    r.Read("count", c.count);
    r.Read("big", c.big);
    r.Read("small", c.small);
    r.Read("ratio", c.ratio);
    r.Read("precise", c.precise);
    r.Read("label", c.label);
    // Files hold the name, not the number: "Calm" is stored as 5.
    r.ReadEnum("mood", c.mood, {{"Happy", Mood::Happy}, {"Sad", Mood::Sad}, {"Calm", Mood::Calm}});
    r.ReadEnum("moods", c.moods, {{"Happy", Mood::Happy}, {"Sad", Mood::Sad}, {"Calm", Mood::Calm}});
    r.Read("maybe", c.maybe);
    r.Read("tags", c.tags);
    r.Read("offset", c.offset);
    r.Read("point", c.point);
    r.Read("tint", c.tint);
    r.Read("shade", c.shade);
    r.Read("note", c.note);
    r.Read("shared", c.shared);
    r.Read("notes", c.notes);
    r.Read("fancy", c.fancy);
    r.Read("folder", c.folder);
    r.Read("target", c.target);
    r.Read("peer", c.peer);
    r.Read("targetTransform", c.targetTransform);
    r.Read("targetHandle", c.targetHandle);
    r.Read("next", c.next);
    r.Read("prefab", c.prefab);
    r.Read("table", c.table);
    r.Read("picture", c.picture);
  });
  // The last argument is a minimal example that loads. Probe does without one because none of its
  // fields is required, whereas Sign would fail without a caption.
  registry.Component<Sign>(
      "Sign", [](Sign& c, FieldReader& r) { r.Required("caption", c.caption); }, R"({"caption": "x"})");
  registry.Record<Note>("Note", ReadNote, R"({"text": "x"})");
  registry.Record<Fancy>(
      "Fancy",
      [](Fancy& c, FieldReader& r) {
        // The base fields come first, so Fancy's list is text, weight, next, links, flourish.
        ReadNote(c, r);
        r.Read("flourish", c.flourish);
      },
      R"({"text": "x"})");
  registry.Record<Folder>(
      "Folder",
      [](Folder& c, FieldReader& r) {
        r.Required("label", c.label);
        r.Read("notes", c.notes);
        r.Read("shelf", c.shelf);
      },
      R"({"label": "x"})");
}

std::filesystem::path Fixture(std::string_view name) { return std::filesystem::path(ORVO_FIXTURES) / "content" / name; }


Harness::Harness(const std::filesystem::path& root)
    : assets(root, registry), engine(engine::EngineOptions{root, {}}), loader(engine, assets) {
  // The database was given the registry while it was still empty, so types must be added before
  // the first load that uses them.
  RegisterEngineTypes(registry);
  RegisterTestTypes(registry);
  engine.scenes().SetBuilder(&loader);
}

engine::Scene& Harness::LoadScene(const std::string& path) {
  return orvo::test::LoadSceneNow(engine, path, 0.02f);
}

std::optional<LoadError> BuildError(Harness& h, const std::filesystem::path& root, engine::Scene& scene) {
  try {
    h.loader.Build(scene, root / "Assets/Bad.scene");
  } catch (const LoadError& e) {
    // Other exceptions are not caught and end the calling test.
    return e;
  }
  ADD_FAILURE() << "Assets/Bad.scene loaded without an error";
  return std::nullopt;
}

std::optional<LoadError> ComponentError(const std::string& component) {
  TempContent content;
  content.Write("Assets/Bad.scene", R"({"objects": [{"name": "A", "components": [)" + component + "]}]}");
  Harness h(content.root());
  engine::Scene& scene = h.engine.scenes().CreateScene("Test");
  // The folder and harness end with this call; the error is returned by value.
  return BuildError(h, content.root(), scene);
}

void ExpectRefused(const TempContent& content, const BadScene& bad) {
  content.Write("Assets/Bad.scene", R"({"objects": [)" + bad.objects + "]}");
  Harness h(content.root());
  engine::Scene& scene = h.engine.scenes().CreateScene("Bad");
  const auto error = BuildError(h, content.root(), scene);
  // ASSERT leaves only this function, which must return void for it; the calling test carries on.
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->file(), "Assets/Bad.scene");
  EXPECT_EQ(error->objectPath(), bad.objectPath);
  EXPECT_EQ(error->field(), bad.field);
  EXPECT_NE(error->problem().find(bad.problem), std::string::npos) << error->problem();
  EXPECT_EQ(scene.rootCount(), 0u) << "nothing of a refused file stays";
}

}  // namespace orvo::content::test
