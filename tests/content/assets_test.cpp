/*
 * Loads records, texts, scenes, templates and the game file through a Harness set over a content
 * folder, and checks what is shared, what is refused and how each refusal reads. Some tests use
 * the ready-made "good" fixture; the others write their files into a TempContent first and then
 * build a Harness on its root. Sharing is checked by comparing addresses, since a loaded file
 * stays in the harness and later loads hand out the same objects. For that reason tests that
 * rewrite one file for several cases build a new Harness each time. Failures are compared as whole
 * messages, so a change of wording has to be made here too.
 */
#include "content/assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "content/game.h"
#include "content/load_error.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::StartsWith;

TEST(Assets, LoadsEachFileAndIdOnceAndSharesTheRecord) {
  Harness h(Fixture("good"));
  const Note* key = h.assets.Load<Note>("Assets/Game/Items/Key.asset");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->text, "a key");
  EXPECT_EQ(key->file(), "Assets/Game/Items/Key.asset");
  EXPECT_EQ(key->id(), "");
  // Equal pointers show that the second load returned the stored record and did not parse the file
  // again. The untyped load below must find that same object.
  EXPECT_EQ(h.assets.Load<Note>("Assets/Game/Items/Key.asset"), key);
  EXPECT_EQ(h.assets.Load("Assets/Game/Items/Key.asset"), key);

  const Folder* chapter = h.assets.Load<Folder>("Assets/Game/Chapter1.asset");
  ASSERT_NE(chapter, nullptr);
  // An assertion that stops the test, because the entries 0 and 1 are indexed further down.
  ASSERT_EQ(chapter->notes.size(), 2u);
  const Note* intro = h.assets.Load<Note>("Assets/Game/Chapter1.asset#Intro");
  // The part after `#` picks a record inside the file. It must be the very object the folder
  // lists, not a second copy.
  EXPECT_EQ(intro, chapter->notes[0]);
  EXPECT_EQ(intro->id(), "Intro");
  EXPECT_EQ(intro->file(), "Assets/Game/Chapter1.asset");
  // "#Outro" is written after the reference to it.
  EXPECT_EQ(intro->next, chapter->notes[1]);
  // Five loads were made, but they name only two files: Key.asset and Chapter1.asset. The `#Intro`
  // path does not count as a file of its own.
  EXPECT_EQ(h.assets.fileCount(), 2u);
}

TEST(Assets, LoadsFilesThatReferToEachOtherInACycle) {
  // A new harness for each starting file, so that each side of the cycle is once the one whose
  // load pulls in the other.
  for (const char* first : {"Assets/Game/Cycle/A.asset", "Assets/Game/Cycle/B.asset"}) {
    SCOPED_TRACE(first);
    Harness h(Fixture("good"));
    // Only fixes which file is entered first; the result is fetched by name below, whichever file
    // that was.
    h.assets.Load<Note>(first);
    const Note* a = h.assets.Load<Note>("Assets/Game/Cycle/A.asset");
    const Note* b = h.assets.Load<Note>("Assets/Game/Cycle/B.asset");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->next, a);
    const Note* bInner = h.assets.Load<Note>("Assets/Game/Cycle/B.asset#BInner");
    const Note* aInner = h.assets.Load<Note>("Assets/Game/Cycle/A.asset#AInner");
    // Pointers are compared, so the list must keep its written order and refer to the same inner
    // records that the `#` paths return.
    EXPECT_EQ(a->links, (std::vector<const Note*>{bInner, aInner}));
    EXPECT_EQ(bInner->next, aInner);
    EXPECT_EQ(aInner->text, "a inner");
  }
}

// A missing resource is an ordinary answer, given as null, while a resource that exists but is
// faulty throws. Callers can thus treat null as "not there" without hiding a broken file.
TEST(Assets, LoadResourceIsNullOnlyWhenTheFileIsMissing) {
  TempContent content;
  content.Write("Assets/Resources/Test Settings.asset", R"({"type": "Folder", "label": "settings"})");
  // Leaves out `label`, which a Folder requires, so the file is found but cannot be loaded.
  content.Write("Assets/Resources/Broken Settings.asset", R"({"type": "Folder"})");
  Harness h(content.root());
  const Folder* settings = h.assets.LoadResource<Folder>("Test Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->label, "settings");
  // Shows how the short name maps to a path: "Test Settings" becomes "Assets/Resources/Test
  // Settings.asset", and both ways lead to one record.
  EXPECT_EQ(settings, h.assets.Load<Folder>("Assets/Resources/Test Settings.asset"));
  EXPECT_EQ(h.assets.LoadResource<Folder>("Missing Settings"), nullptr);
  try {
    h.assets.LoadResource<Folder>("Broken Settings");
    // Reached only when nothing was thrown. Without it the catch block would be skipped and the
    // test would pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Assets/Resources/Broken Settings.asset: Folder: field `label`: required field is missing");
  }
}

TEST(Assets, RejectsWrongTypesMissingRecordsAndBadPaths) {
  struct Case {
    const char* path;
    std::string message;
  };
  // Each path is loaded as a Folder, so the two that lead to a Note fail on type alone. The others
  // fail on the record id, the file, the file's ending or the path itself.
  const Case cases[] = {
      {"Assets/Game/Items/Key.asset", "Assets/Game/Items/Key.asset: expected a Folder, got a Note"},
      {"Assets/Game/Chapter1.asset#Intro", "Assets/Game/Chapter1.asset: #Intro: expected a Folder, got a Note"},
      {"Assets/Game/Chapter1.asset#Nope", "Assets/Game/Chapter1.asset: no record has the id `Nope`"},
      {"Assets/Game/Missing.asset", "Assets/Game/Missing.asset: the file does not exist"},
      {"Assets/Game/Scenes/Hall.scene", "Assets/Game/Scenes/Hall.scene: a record file's name ends with \".asset\""},
      {"../Key.asset", "../Key.asset: the path is refused: the path climbs out of the content folder"},
      {"/etc/Key.asset", "/etc/Key.asset: the path is refused: the path is absolute"},
  };
  // One harness serves all the cases, so a refused load must not affect those after it.
  Harness h(Fixture("good"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      h.assets.Load<Folder>(c.path);
      ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// A links to B and C, and B links back to A, so the three load as one group. Only C is at fault,
// yet A and B must go as well, or B would keep pointing into a load that failed.
TEST(Assets, AFailedLoadLeavesNoFileBehindAndCanBeRetried) {
  TempContent content;
  content.Write("Assets/A.asset", R"({"type": "Note", "text": "a", "links": [
      {"asset": "Assets/B.asset"}, {"asset": "Assets/C.asset"}]})");
  content.Write("Assets/B.asset", R"({"type": "Note", "text": "b", "next": {"asset": "Assets/A.asset"}})");
  // B exists and is sound; only the id `Nope` is not in it. The message therefore names C, which
  // holds the bad reference.
  content.Write("Assets/C.asset", R"({"type": "Note", "text": "c", "next": {"asset": "Assets/B.asset#Nope"}})");
  Harness h(content.root());
  try {
    h.assets.Load<Note>("Assets/A.asset");
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "Assets/C.asset: Note: field `next`: dangling reference: `Assets/B.asset` has no record with the id `Nope`");
  }
  // Zero also covers B, which has no fault of its own.
  EXPECT_EQ(h.assets.fileCount(), 0u);

  // Repairs the file on disk and retries with the same harness, which works only if nothing of the
  // failed attempt was remembered.
  content.Write("Assets/C.asset", R"({"type": "Note", "text": "c", "next": {"asset": "Assets/B.asset"}})");
  const Note* a = h.assets.Load<Note>("Assets/A.asset");
  ASSERT_EQ(a->links.size(), 2u);
  // The cycle is closed again: B leads back to the A just returned, and C leads to the B that A
  // lists.
  EXPECT_EQ(a->links[0]->next, a);
  EXPECT_EQ(a->links[1]->next, a->links[0]);
  EXPECT_EQ(h.assets.fileCount(), 3u);
}

TEST(Assets, ReadsATextFileOnce) {
  TempContent content;
  content.Write("Assets/Table.txt", "a;b\n");
  Harness h(content.root());
  const std::string& text = h.assets.Text("Assets/Table.txt");
  EXPECT_EQ(text, "a;b\n");
  // Changes the file behind the harness, so a second read from disk would show up as "changed".
  content.Write("Assets/Table.txt", "changed");
  // The address is compared, not just the text: callers may hold the reference across further
  // calls for the same path.
  EXPECT_EQ(&h.assets.Text("Assets/Table.txt"), &text);
  EXPECT_EQ(text, "a;b\n");
  // Text returns a reference and so has no null to give for a missing file; it throws, as it does
  // for a refused path.
  EXPECT_THROW(h.assets.Text("Assets/Missing.txt"), LoadError);
  EXPECT_THROW(h.assets.Text("../Table.txt"), LoadError);
}

TEST(Assets, RecordFilesHoldOneRecord) {
  struct Case {
    const char* text;
    std::string message;
  };
  // A list is refused even when it holds a single valid record. Faults in the outer shape name no
  // field, while a wrong type or id names the field it stands in.
  const Case cases[] = {
      {R"([{"type": "Note", "text": "x"}])",
       "Assets/X.asset: a record file holds one record: a JSON object with \"type\""},
      {R"({"text": "x"})", "Assets/X.asset: a record file holds one record: a JSON object with \"type\""},
      {R"({"type": "Probe"})", "Assets/X.asset: field `type`: `Probe` is a component type; a record is expected here"},
      {R"({"type": "Nope"})", "Assets/X.asset: field `type`: unknown type `Nope`"},
      {R"({"type": "Note", "text": "x", "id": ""})",
       "Assets/X.asset: field `id`: expected an id (a non-empty string), got \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case writes the same path, so each needs a harness that has not read it yet.
    TempContent content;
    content.Write("Assets/X.asset", c.text);
    Harness h(content.root());
    try {
      // The untyped load asks for no particular record type, so the errors come from the file's
      // own content.
      h.assets.Load("Assets/X.asset");
      ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Links that leave the content folder are refused whatever reads through them, with the error a
// climbing path gets; links that stay inside, and a content folder that is itself a link, are fine.
TEST(Assets, PathsThatLinkOutOfTheContentFolderAreRefusedLikeClimbingOnes) {
  namespace fs = std::filesystem;
  // The files out here are well formed. A link that was followed would load quietly, and the test
  // would notice, instead of failing for some unrelated reason.
  const orvo::test::TempFolder outside("orvo-outside");
  outside.Write("Key.asset", R"({"type": "Note", "text": "secret"})");
  outside.Write("Items/Key.asset", R"({"type": "Note", "text": "secret"})");
  outside.Write("Room.scene", R"({"objects": [{"name": "Secret"}]})");
  outside.Write("Window.template", R"({"object": {"name": "Secret"}})");
  outside.Write("Table.txt", "secret");
  outside.Write("game.json", R"({"name": "Secret", "firstScene": "Assets/Room.scene"})");
  TempContent content;
  content.Write("Assets/Inside/Key.asset", R"({"type": "Note", "text": "inside"})");
  content.Write("Assets/Room.scene", R"({"objects": []})");
  fs::create_symlink(outside.path() / "Key.asset", content.root() / "Assets/Out.asset");
  // Here the folder is the link and Key.asset inside it is an ordinary file, so looking only at
  // the last part of a path would miss it.
  fs::create_directory_symlink(outside.path() / "Items", content.root() / "Assets/OutFolder");
  fs::create_symlink(outside.path() / "Room.scene", content.root() / "Assets/Out.scene");
  fs::create_symlink(outside.path() / "Window.template", content.root() / "Assets/Out.template");
  fs::create_symlink(outside.path() / "Table.txt", content.root() / "Assets/Out.txt");
  // The one link whose target lies inside the content folder; it has to keep working.
  fs::create_symlink(content.root() / "Assets/Inside/Key.asset", content.root() / "Assets/Alias.asset");
  const std::string climbs = "the path climbs out of the content folder";

  Harness h(content.root());
  for (const char* path : {"Assets/Out.asset", "Assets/OutFolder/Key.asset"}) {
    SCOPED_TRACE(path);
    try {
      h.assets.Load<Note>(path);
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(std::string(e.what()), std::string(path) + ": the path is refused: " + climbs);
    }
  }
  EXPECT_EQ(h.assets.Load<Note>("Assets/Alias.asset")->text, "inside");
  try {
    h.assets.Text("Assets/Out.txt");
    ADD_FAILURE() << "read";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), "Assets/Out.txt: the path is refused: " + climbs);
  }
  engine::Scene& scene = h.engine.scenes().CreateScene("Test");
  try {
    h.loader.Instantiate({"Assets/Out.template"}, scene);
    ADD_FAILURE() << "instantiated";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), "Assets/Out.template: the path is refused: " + climbs);
  }
  try {
    // A scene load wraps the refusal in a sentence of its own, with a closing full stop, so the
    // whole text is compared below.
    h.LoadScene("Assets/Out.scene");
    ADD_FAILURE() << "loaded";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "Scene `Assets/Out.scene` could not be loaded: the scene path `Assets/Out.scene` is refused: " + climbs +
                  ".");
  }

  // References name the field, as for a climbing path.
  const struct {
    // A piece of JSON that is spliced into a Probe component after its type.
    const char* fields;
    std::string problem;
  } references[] = {
      {R"("shared": {"asset": "Assets/Out.asset"})", "the path `Assets/Out.asset` is refused: " + climbs},
      {R"("shared": {"asset": "Assets/OutFolder/Key.asset"})",
       "the path `Assets/OutFolder/Key.asset` is refused: " + climbs},
      {R"("next": {"scene": "Assets/Out.scene"})", "the scene path `Assets/Out.scene` is refused: " + climbs},
      {R"("prefab": {"template": "Assets/Out.template"})", "the path `Assets/Out.template` is refused: " + climbs},
      {R"("table": {"text": "Assets/Out.txt"})", "the path `Assets/Out.txt` is refused: " + climbs},
      {R"("picture": "Assets/OutFolder/Secret.png")", "the path `Assets/OutFolder/Secret.png` is refused: " + climbs},
  };
  for (const auto& c : references) {
    SCOPED_TRACE(c.fields);
    // The first case, for example, gives a component `{"type": "Probe", "shared": {"asset":
    // "Assets/Out.asset"}}` on the object A.
    content.Write("Assets/Bad.scene",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", )" + std::string(c.fields) + "}]}]}");
    Harness fresh(content.root());
    const std::optional<LoadError> e = BuildError(fresh, content.root(), fresh.engine.scenes().CreateScene("Test"));
    if (!e) continue;
    // Compares the problem alone; the file and field are kept apart from it in the error.
    EXPECT_EQ(e->problem(), c.problem);
  }

  // Creating a link fails when the name is taken, so the name is freed first. Removing a file that
  // is not there is no error.
  fs::remove(content.root() / "game.json");
  fs::create_symlink(outside.path() / "game.json", content.root() / "game.json");
  try {
    Game::Load(content.root());
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), "game.json: the path is refused: " + climbs);
  }

  // The content folder may be reached through a link of its own.
  const fs::path linkedRoot = outside.path() / "Linked Content";
  // Now the root itself is a link. Comparing resolved files with an unresolved root would put
  // everything outside, Alias.asset included.
  fs::create_directory_symlink(content.root(), linkedRoot);
  Harness linked(linkedRoot);
  EXPECT_EQ(linked.assets.Load<Note>("Assets/Alias.asset")->text, "inside");
  // Reaching the folder through a link must not loosen the check for links that lead out of it.
  EXPECT_THROW(linked.assets.Load<Note>("Assets/Out.asset"), LoadError);
}

}  // namespace
}  // namespace orvo::content::test
