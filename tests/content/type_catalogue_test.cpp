// The type catalogue reads each type's fields off its own reader: every kind of field with its
// shape, default and whether it is required, the base reader's fields in a derived type, none of
// the fields of the records written inside its example, a scene object's own fields, the kinds of
// record that fields ask for with the types that fit each, and the types whose example is broken.
#include "content/type_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "content/engine_types.h"
#include "content/type_registry.h"
#include "support/temp_folder.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::ElementsAre;
using K = FieldShape::Kind;

std::vector<std::string> Names(const std::vector<FieldInfo>& fields) {
  std::vector<std::string> names;
  for (const FieldInfo& f : fields) names.push_back(f.name + (f.required ? "!" : ""));
  return names;
}

const FieldInfo& FieldOf(const TypeInfo& type, const std::string& name) {
  for (const FieldInfo& f : type.fields)
    if (f.name == name) return f;
  throw std::out_of_range(type.entry->name + " has no field " + name);
}

std::vector<std::string> Fitting(const RecordSlot* slot) {
  std::vector<std::string> names;
  if (slot)
    for (const TypeEntry* e : slot->fitting) names.push_back(e->name);
  return names;
}

struct Catalogued {
  Catalogued() {
    RegisterEngineTypes(registry);
    RegisterTestTypes(registry);
    // A note whose example holds another note in place: its fields are not the outer one's twice.
    registry.Record<Note>("Chain", ReadNote, R"({"text": "x", "next": {"type": "Note", "text": "y", "weight": 3}})");
    // A registration whose example misses its required field.
    registry.Record<Note>("Broken", ReadNote);
    catalogue = TypeCatalogue::Describe(registry, scratch.path());
  }
  TypeRegistry registry;
  orvo::test::TempFolder scratch{"orvo-catalogue"};
  TypeCatalogue catalogue;
};

TEST(TypeCatalogue, ReadsEveryKindOfFieldOffTheReader) {
  const Catalogued c;
  const TypeInfo* probe = c.catalogue.Find("Probe");
  ASSERT_NE(probe, nullptr);
  EXPECT_THAT(Names(probe->fields),
              ElementsAre("flag", "count", "big", "small", "ratio", "precise", "label", "mood", "moods", "maybe", "tags",
                          "offset", "point", "tint", "shade", "note", "shared", "notes", "fancy", "folder", "target",
                          "peer", "targetTransform", "targetHandle", "next", "prefab", "table", "picture"));
  struct Case {
    const char* field;
    K kind;
    const char* defaultText;
  };
  const Case cases[] = {
      {"flag", K::Boolean, "false"},    {"count", K::Integer, "0"},        {"ratio", K::Number, "0"},
      {"label", K::Text, "\"\""},       {"mood", K::Enumeration, "\"Happy\""}, {"moods", K::List, "[]"},
      {"maybe", K::Optional, "null"},   {"tags", K::List, "[]"},           {"offset", K::Vector2, "[0, 0]"},
      {"point", K::Vector3, "[0, 0, 0]"}, {"tint", K::Colour, "[1, 1, 1, 1]"}, {"note", K::Record, "null"},
      {"target", K::Object, "null"},    {"peer", K::Component, "null"},    {"targetHandle", K::Object, "null"},
      {"next", K::Scene, "null"},       {"prefab", K::Template, "null"},   {"table", K::TextFile, "null"},
      {"picture", K::Path, "null"},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.field);
    const FieldInfo& field = FieldOf(*probe, expected.field);
    EXPECT_EQ(field.shape.kind, expected.kind);
    EXPECT_EQ(field.defaultText, expected.defaultText);
    EXPECT_FALSE(field.required);
  }
  // What kinds carry besides: ranges, values, elements, record and component types.
  EXPECT_EQ(FieldOf(*probe, "count").shape.min, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(FieldOf(*probe, "small").shape.min, 0);
  EXPECT_EQ(FieldOf(*probe, "small").shape.max, std::numeric_limits<std::uint32_t>::max());
  const auto& mood = FieldOf(*probe, "mood").shape.values;
  ASSERT_EQ(mood.size(), 3u);
  EXPECT_EQ(mood[2], (std::pair<std::string, std::int64_t>{"Calm", 5}));
  EXPECT_EQ(FieldOf(*probe, "moods").shape.element->kind, K::Enumeration);
  EXPECT_EQ(FieldOf(*probe, "maybe").shape.element->kind, K::Integer);
  EXPECT_EQ(FieldOf(*probe, "notes").shape.element->record->type, typeid(Note));
  EXPECT_EQ(FieldOf(*probe, "fancy").shape.record->type, typeid(Fancy));
  EXPECT_EQ(*FieldOf(*probe, "peer").shape.component, typeid(Probe));
  EXPECT_EQ(*FieldOf(*probe, "targetTransform").shape.component, typeid(engine::Transform));

  EXPECT_EQ(probe->example, R"({"type":"Probe"})");
  EXPECT_THAT(Names(c.catalogue.Find("Sign")->fields), ElementsAre("caption!"));
}

TEST(TypeCatalogue, ADerivedTypeHasItsBasesFieldsAndNoneOfItsInnerRecords) {
  const Catalogued c;
  EXPECT_THAT(Names(c.catalogue.Find("Note")->fields), ElementsAre("text!", "weight", "next", "links"));
  EXPECT_THAT(Names(c.catalogue.Find("Fancy")->fields), ElementsAre("text!", "weight", "next", "links", "flourish"));
  EXPECT_THAT(Names(c.catalogue.Find("Chain")->fields), ElementsAre("text!", "weight", "next", "links"));
  EXPECT_EQ(c.catalogue.Find("Chain")->example, R"({"type":"Chain","text":"x","next":{"type":"Note","text":"y","weight":3}})");
  EXPECT_THAT(Names(c.catalogue.objectFields()), ElementsAre("name!", "active", "position", "rotation", "scale"));
  EXPECT_EQ(c.catalogue.Find("Nope"), nullptr);
}

TEST(TypeCatalogue, KnowsWhichTypesFitWhereAFieldAsksForARecord) {
  const Catalogued c;
  // Chain and Broken are Notes too.
  EXPECT_THAT(Fitting(c.catalogue.Slot(typeid(Note))), ElementsAre("Note", "Fancy", "Chain", "Broken"));
  EXPECT_THAT(Fitting(c.catalogue.Slot("Fancy")), ElementsAre("Fancy"));
  EXPECT_THAT(Fitting(c.catalogue.Slot("Folder")), ElementsAre("Folder"));
  EXPECT_EQ(c.catalogue.Slot("Probe"), nullptr) << "no field asks for a Probe record";
  EXPECT_THAT(c.catalogue.SlotsFitting(*c.registry.Find("Fancy")), ElementsAre("Note", "Fancy"));
  EXPECT_THAT(c.catalogue.SlotsFitting(*c.registry.Find("Folder")), ElementsAre("Folder"));
}

TEST(TypeCatalogue, NamesATypeWhoseMinimalExampleDoesNotLoad) {
  const Catalogued c;
  ASSERT_EQ(c.catalogue.problems().size(), 1u);
  EXPECT_THAT(c.catalogue.problems()[0], ::testing::StartsWith("Broken: Assets/Types/Broken.asset: Broken: field `text`: "
                                                               "required field is missing"));
  // Its reader stopped at the field it lacked: the reference has nothing to say of it.
  EXPECT_TRUE(c.catalogue.Find("Broken")->fields.empty());
}

}  // namespace
}  // namespace orvo::content::test
