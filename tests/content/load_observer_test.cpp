// Less ceremony in content (inline records without "type" where one type fits, fields implied by
// the list a record stands in) and what an observer of a load is told.
#include "content/load_observer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/assets.h"
#include "content/field_reader.h"
#include "content/load_error.h"
#include "content/type_registry.h"
#include "platform/log/log.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The values start at 1, so 0 names no way. Content may write the name or the number: `2` reads as
// Down.
enum class Way { Up = 1, Down = 2 };

// A Step can be written as `{}`: both fields have defaults and neither is required.
struct Step : Record {
  Way way = Way::Up;
  float pause = 0;
};

// Its steps take their way from the list they stand in.
struct Ladder : Record {
  std::vector<const Step*> ups;
  std::vector<const Step*> downs;
  // Has the same record type as the two lists but no implied field, so a Step here keeps its own
  // default way.
  const Step* first = nullptr;
  const Folder* folder = nullptr;
  std::vector<const Note*> notes;
};

void RegisterLadderTypes(TypeRegistry& registry) {
  // The shared test types come first; Ladder's fields refer to Note and Folder, which are
  // registered there.
  RegisterTestTypes(registry);
  registry.Record<Step>("Step", [](Step& s, FieldReader& r) {
    r.ReadEnum("way", s.way, {{"Up", Way::Up}, {"Down", Way::Down}});
    r.Read("pause", s.pause);
    // Runs after the read, on the value just taken. A pause below 0 is reported as a problem, but
    // the load goes on.
    r.ExpectAtLeast("pause", s.pause, 0.0f, "a pause");
  });
  registry.Record<Ladder>("Ladder", [](Ladder& l, FieldReader& r) {
    // The braces name a field and the value it takes in each record of this list that does not
    // write it. A `{}` in `ups` thus reads as if it held `"way": "Up"`.
    r.Read("ups", l.ups, {"way", "Up"});
    r.Read("downs", l.downs, {"way", "Down"});
    r.Read("first", l.first);
    r.Read("folder", l.folder);
    r.Read("notes", l.notes);
  });
}

// Writes down what the observer is told as plain text, so tests can compare whole lists.
class Watcher : public LoadObserver {
 public:
  void OnField(const FieldNote& note) override {
    // Gives lines such as `Step.pause = 0 (written)`. The text after the equals sign is the
    // field's default, not the value read, so a written pause of -0.5 still shows 0.
    fields.push_back(note.typeName + "." + std::string(note.name) + " = " + note.defaultText +
                     (note.value ? " (written)" : "") + (note.required ? " (required)" : ""));
    // A later note for the same type and field replaces the earlier one, so the map holds one
    // shape per field however many records were read.
    shapes[note.typeName + "." + std::string(note.name)] = note.shape.kind;
  }
  void OnRecord(const Record& record, const Place& place) override {
    // The place says where the record is used, the name where it comes from. A record written
    // inline in L.asset is called `L`, one from Shared.asset `Shared`.
    records.push_back(place.field + " -> " + record.name());
  }
  void OnProblem(const LoadError& problem) override { problems.push_back(problem.what()); }

  std::vector<std::string> fields;
  std::map<std::string, FieldShape::Kind> shapes;
  std::vector<std::string> records;
  std::vector<std::string> problems;
};

// A content folder with its own registry and assets. The member order matters: `assets` is built
// from the folder's root and the registry, so both must be declared before it.
struct LadderContent {
  TempContent content;
  TypeRegistry registry;
  Assets assets{content.root(), registry};
  // Types are registered after `assets` exists, but before a test can load anything.
  LadderContent() { RegisterLadderTypes(registry); }

  const Ladder& Load(const std::string& fields) {
    // The fields follow a comma, so at least one has to be given.
    content.Write("Assets/L.asset", R"({"type": "Ladder", )" + fields + "}");
    return *assets.Load<Ladder>("Assets/L.asset");
  }
  std::string Error(const std::string& fields) {
    try {
      Load(fields);
    } catch (const LoadError& e) {
      return e.what();
    }
    // Stands for a load that went through, and differs from any message a test expects.
    return "(loaded)";
  }
};

TEST(InlineRecords, WhereOneTypeFitsTheTypeMayBeLeftOut) {
  // Written with and without "type": the same records.
  for (const char* fields :
       {R"("first": {"type": "Step", "way": "Down"}, "folder": {"type": "Folder", "label": "f"})",
        R"("first": {"way": "Down"}, "folder": {"label": "f"})"}) {
    SCOPED_TRACE(fields);
    LadderContent c;
    const Ladder& ladder = c.Load(fields);
    ASSERT_NE(ladder.first, nullptr);
    EXPECT_EQ(ladder.first->way, Way::Down);
    ASSERT_NE(ladder.folder, nullptr);
    EXPECT_EQ(ladder.folder->label, "f");
  }
}

TEST(InlineRecords, WhereSeveralTypesFitTheErrorNamesThem) {
  LadderContent c;
  // `notes` takes a Note or the Fancy derived from it, so a missing type cannot be settled. The
  // first entry is well formed, which puts the fault at index 1, and the path ends in `type`
  // although that key is not in the content.
  EXPECT_EQ(c.Error(R"("notes": [{"type": "Note", "text": "a"}, {"text": "b"}])"),
            "Assets/L.asset: Ladder: field `notes[1].type`: required field is missing; the types that fit here "
            "are Note, Fancy");
  // A reference stays a reference, and a malformed one says what a reference looks like.
  EXPECT_THAT(c.Error(R"("first": {"asset": 7})"), HasSubstr("field `first`: expected {\"asset\""));
  // A record file names its type.
  c.content.Write("Assets/Untyped.asset", R"({"way": "Up"})");
  EXPECT_THROW(c.assets.Load("Assets/Untyped.asset"), LoadError);
}

TEST(ImpliedFields, ARecordTakesWhatItsListImpliesUnlessItSaysOtherwise) {
  struct Case {
    const char* fields;
    Way up;
    Way down;
    std::vector<std::string> problems;
  };
  // The second case writes the way as a number and still agrees with its list, so the values are
  // compared and not the spelling. In the third the record's own `Down` wins over the implied
  // `Up`, and the conflict is reported without ending the load.
  const Case cases[] = {
      {R"("ups": [{}], "downs": [{}])", Way::Up, Way::Down, {}},
      {R"("ups": [{"way": "Up"}], "downs": [{"way": 2}])", Way::Up, Way::Down, {}},
      {R"("ups": [{"way": "Down"}], "downs": [{}])", Way::Down, Way::Down,
       {"Assets/L.asset: Ladder: field `ups[0].way`: the list this stands in runs it as `Up`, but it says `Down`; "
        "leave `way` out, or write `Up`"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fields);
    LadderContent c;
    Watcher watcher;
    // The observer has to be set before the load, as it is told of fields and problems while they
    // are read.
    c.assets.SetObserver(&watcher);
    const Ladder& ladder = c.Load(k.fields);
    EXPECT_EQ(ladder.ups.at(0)->way, k.up);
    EXPECT_EQ(ladder.downs.at(0)->way, k.down);
    EXPECT_EQ(watcher.problems, k.problems);
  }
  // Only the list's own records: a record elsewhere keeps its default.
  LadderContent c;
  EXPECT_EQ(c.Load(R"("ups": [{}], "first": {})").first->way, Way::Up);
  EXPECT_EQ(c.Load(R"("downs": [{}], "first": {})").first->way, Way::Up);
}

TEST(LoadObserver, HearsFieldsRecordsAndProblems) {
  LadderContent c;
  // This Step lives in its own file, so a reference to it can be told from an inline record by its
  // name.
  c.content.Write("Assets/Shared.asset", R"({"type": "Step", "way": "Down"})");
  Watcher watcher;
  c.assets.SetObserver(&watcher);
  c.Load(R"("ups": [{"pause": -0.5}], "first": {"asset": "Assets/Shared.asset"}, "notes": [{"type": "Note", "text": "n"}])");
  // The records come in the order Ladder's reader asks for them. The Ladder itself is not in the
  // list, as it stands in no field.
  EXPECT_THAT(watcher.records, ElementsAre("ups[0] -> L", "first -> Shared", "notes[0] -> L"));
  EXPECT_THAT(watcher.problems,
              ElementsAre("Assets/L.asset: Ladder: field `ups[0].pause`: a pause cannot be less than 0, got -0.5"));
  // The shape follows the field and not the content: `first` is a Record although it is written
  // here as a reference to a file.
  EXPECT_EQ(watcher.shapes["Ladder.ups"], FieldShape::Kind::List);
  EXPECT_EQ(watcher.shapes["Ladder.first"], FieldShape::Kind::Record);
  EXPECT_EQ(watcher.shapes["Step.way"], FieldShape::Kind::Enumeration);
  EXPECT_EQ(watcher.shapes["Step.pause"], FieldShape::Kind::Number);
  // Defaults as JSON; the implied way reads as written.
  EXPECT_THAT(watcher.fields, ::testing::IsSupersetOf({"Step.way = \"Up\" (written)", "Step.pause = 0 (written)",
                                                       "Ladder.first = null (written)", "Ladder.downs = []",
                                                       "Note.text = \"\" (written) (required)"}));
}

TEST(LoadObserver, WithoutOneAProblemIsAWarningInTheLoadersForm) {
  LadderContent c;
  // Must exist before the load to catch what is logged during it.
  log::CaptureSink capture;
  c.Load(R"("first": {"pause": -2})");
  // The whole list is compared, so a second warning would fail too. The text has the form an
  // observer gets from `what()`.
  EXPECT_EQ(capture.Texts(log::Level::Warning),
            (std::vector<std::string>{
                "Assets/L.asset: Ladder: field `first.pause`: a pause cannot be less than 0, got -2"}));
}

}  // namespace
}  // namespace orvo::content::test
