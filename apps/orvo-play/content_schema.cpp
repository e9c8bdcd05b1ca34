/*
 * Turns the catalogue of content types into one JSON Schema (draft-07) and writes it to a stream
 * or a file. WriteSchema calls ContentSchema, where SchemaWriter collects named definitions: fixed
 * format parts from Frame, one for each type, one for each record slot, and the file layouts. They
 * point at one another by name through Ref, so they may be recursive and may be filled in any
 * order, but a name has to match exactly. The root then chooses a layout from the keys a file
 * contains.
 */
#include "content_schema.h"

#include <fstream>
#include <string_view>
#include <vector>

#include "content/type_catalogue.h"
#include "content/type_registry.h"
#include "type_reference.h"

namespace orvo::play {
namespace {

using Json = nlohmann::ordered_json;
using content::FieldShape;
using K = FieldShape::Kind;

// A content path that starts with `start` and whose file name ends with `extension`: folder and
// file names that are not empty, not "." or "..", and hold no "/", "\", control character or
// any of `excluded`.
std::string PathPattern(std::string_view start = "", std::string_view extension = "", std::string_view excluded = "") {
  // `excluded` is pasted inside the brackets of a character class, so it has to be written as it
  // would be there. `extension` is likewise regex text, with its dot escaped.
  const std::string name = R"([^/\\\u0000-\u001f)" + std::string(excluded) + "]+";
  // The lookahead refuses a segment that is exactly "." or "..", but lets names such as "..a" or
  // ".hidden" through.
  const std::string segment = R"((?!\.\.?(?:/|$)))" + name;
  // With an extension the last name cannot be "." or "..", so the lookahead is not needed. At
  // least one character must come before the extension: "Assets/A.scene" matches, "Assets/.scene"
  // does not.
  const std::string last = extension.empty() ? segment : name + std::string(extension);
  // A drive letter ("C:") makes a path absolute too.
  return "(?!.:)" + std::string(start) + "(?:" + segment + "/)*" + last;
}

// "a Chapter", "an Operation".
std::string A(std::string_view name) {
  // Goes by the first letter and only by capitals, as type names begin with one: "Operation" gets
  // "an", "operation" would get "a".
  const bool vowel = !name.empty() && std::string_view("AEIOU").find(name.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(name);
}

// nlohmann::json reads a braced list as an object when each item is a pair beginning with a
// string, and otherwise as an array. The nested braces in this code depend on that, so adding or
// dropping a pair of braces can change the kind of value.
Json Ref(std::string_view name) { return {{"$ref", "#/definitions/" + std::string(name)}}; }

// Builds an object with exactly one key, which is required: {"scene": "…"} passes, while {} and
// {"scene": "…", "x": 1} are refused.
Json Reference(std::string_view key, Json path, std::string description) {
  return {{"type", "object"},
          {"description", std::move(description)},
          {"properties", {{std::string(key), std::move(path)}}},
          {"required", {std::string(key)}},
          {"additionalProperties", false}};
}

// The parts of the format that are not content types: references, vectors, colours, paths and
// the frames of the four kinds of file.
Json Frame() {
  // PathPattern sets no anchors, so each use here adds "^" and "$" itself. Without them a regex
  // would accept a text that merely contains a matching path.
  Json d = Json::object();
  d["contentPath"] = {{"type", "string"},
                      {"description", "A content-relative path with \"/\" between folders, never absolute, never "
                                      "climbing out with \"..\"."},
                      {"pattern", "^" + PathPattern() + "$"}};
  d["scenePath"] = {{"type", "string"},
                    {"description", "A scene file's content path: Assets/<folders>/<Name>.scene."},
                    {"pattern", "^" + PathPattern("Assets/", R"(\.scene)") + "$"}};
  d["vector2"] = {{"type", "array"}, {"description", "[x, y]"}, {"items", {{"type", "number"}}},
                  {"minItems", 2}, {"maxItems", 2}};
  d["vector3"] = {{"type", "array"}, {"description", "[x, y, z] or [x, y] (z 0)"}, {"items", {{"type", "number"}}},
                  {"minItems", 2}, {"maxItems", 3}};
  d["colour"] = {
      {"description", "[r, g, b] or [r, g, b, a] from 0 to 1, or \"#RRGGBB\" or \"#RRGGBBAA\""},
      {"anyOf",
       {{{"type", "array"}, {"items", {{"type", "number"}, {"minimum", 0}, {"maximum", 1}}}, {"minItems", 3},
         {"maxItems", 4}},
        {{"type", "string"}, {"pattern", "^#(?:[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}}}}};
  d["sceneReference"] = Reference("scene", Ref("scenePath"), "A scene: {\"scene\": \"Assets/….scene\"}.");
  d["templateReference"] =
      Reference("template", {{"type", "string"}, {"pattern", "^" + PathPattern("", R"(\.template)") + "$"}},
                "An object template: {\"template\": \"Assets/….template\"}.");
  d["textReference"] = Reference("text", Ref("contentPath"), "A text file: {\"text\": \"Assets/….txt\"}.");
  // Accepts "Assets/A.asset", "Assets/A.asset#key" and "#key". "Assets/A.asset#" fails because an
  // id needs at least one character, and "Assets/A#b.asset" fails because names may not hold "#"
  // here.
  d["assetReference"] = Reference(
      "asset",
      {{"type", "string"},
       // The file is what comes before the first "#".
       {"pattern", "^(?:" + PathPattern("", R"(\.asset)", "#") + "(?:#.+)?|#.+)$"}},
      "A record in a record file: {\"asset\": \"Assets/….asset\"}, {\"asset\": \"Assets/….asset#id\"}, or "
      "{\"asset\": \"#id\"} for a record with that id in the same file.");
  d["objectReference"] = Reference("object", {{"type", "string"}, {"minLength", 1}},
                                   "A scene object of the same scene or template, by the names from a root down: "
                                   "{\"object\": \"Room/Lamp1\"}.");
  return d;
}

// Keeps a reference to the catalogue, so the ContentTypes it is made from must outlive it. Write
// starts from a fresh Frame.
class SchemaWriter {
 public:
  explicit SchemaWriter(const ContentTypes& types) : catalogue_(types.catalogue()) {}

  Json Write() {
    definitions_ = Frame();
    std::vector<const content::TypeEntry*> components, records;
    // Two lists because components and records are offered in different places: components inside
    // scene objects, records as whole files.
    for (const content::TypeInfo& type : catalogue_.types())
      (type.entry->kind == content::TypeKind::Component ? components : records).push_back(type.entry);
    // All definitions share one set of names and a later assignment replaces an earlier one, so a
    // type must not be called like a format part such as `vector2` or `component`. Slots are kept
    // apart from types by the prefix SlotName adds.
    for (const content::TypeInfo& type : catalogue_.types()) definitions_[type.entry->name] = Type(type);
    for (const content::RecordSlot& slot : catalogue_.slots()) definitions_[SlotName(slot)] = Slot(slot);

    definitions_["component"] = Typed(components, "A component: {\"type\": <its type>, <its fields>}.");
    definitions_["recordFile"] = Typed(records, "A record file: one record with its \"type\".");
    definitions_["sceneObject"] = SceneObject();
    definitions_["sceneFile"] = {{"type", "object"},
                                 {"description", "A scene file: {\"objects\": [ … ]}."},
                                 {"properties", {{"objects", {{"type", "array"}, {"items", Ref("sceneObject")}}}}},
                                 {"additionalProperties", false}};
    definitions_["templateFile"] = {{"type", "object"},
                                    {"description", "A template file: {\"object\": { … }}, one object tree."},
                                    {"properties", {{"object", Ref("sceneObject")}}},
                                    {"required", {"object"}},
                                    {"additionalProperties", false}};
    // `firstScene` wraps its reference in allOf because draft-07 validators ignore what stands
    // beside a "$ref", and the description would be such a neighbour.
    definitions_["gameFile"] = {
        {"type", "object"},
        {"description", "game.json: the game's name, its first scene and the sprites' sorting layers."},
        {"properties",
         {{"name", {{"type", "string"}, {"minLength", 1}}},
          {"firstScene", {{"allOf", {Ref("scenePath")}}, {"description", "A scene path, written plainly."}}},
          {"sortingLayers",
           {{"type", "array"},
            {"description", "Back to front; \"Default\" is one of them."},
            {"items", {{"type", "string"}, {"minLength", 1}}},
            {"uniqueItems", true},
            {"contains", {{"const", "Default"}}}}}}},
        {"required", {"name", "firstScene"}},
        {"additionalProperties", false}};

    Json recordTypes = Json::array();
    for (const content::TypeEntry* entry : records) recordTypes.push_back(entry->name);
    // Either key is enough to recognise game.json. A file with only "name" is then held against
    // gameFile and told that "firstScene" is missing, instead of being taken for a scene with an
    // unknown key.
    const Json isGame = {{"anyOf", {{{"required", {"firstScene"}}}, {{"required", {"name"}}}}}};
    // Decides in a fixed order: "type" makes a record file, else "object" a template, else the
    // game keys game.json, else a scene. An empty {} thus counts as a scene file, where "objects"
    // is optional. The root does not forbid additional properties: that rule sees only properties
    // declared beside it and would refuse "objects" or "name". Each layout closes itself.
    return {{"$schema", "http://json-schema.org/draft-07/schema#"},
            {"title", "Orvo content"},
            {"description",
             "A file of an Orvo game's content folder: game.json, a scene (.scene), an object template "
             "(.template) or a record file (.asset)."},
            {"type", "object"},
            // Offered as an empty file is begun; a record file's type picks the rest.
            {"properties", {{"type", {{"description", "The record's type."}, {"enum", recordTypes}}}}},
            {"if", {{"required", {"type"}}}},
            {"then", Ref("recordFile")},
            {"else",
             {{"if", {{"required", {"object"}}}},
              {"then", Ref("templateFile")},
              {"else", {{"if", isGame}, {"then", Ref("gameFile")}, {"else", Ref("sceneFile")}}}}},
            {"definitions", definitions_}};
  }

 private:
  // A type and a slot can have the same name: "Operation" is the type's own definition,
  // "records.Operation" is what a field asking for one may hold.
  static std::string SlotName(const content::RecordSlot& slot) { return "records." + slot.name; }

  Json Type(const content::TypeInfo& type) {
    const bool record = type.entry->kind == content::TypeKind::Record;
    Json properties = Json::object();
    // "type" is allowed but not listed as required, so a record written in place may omit it where
    // one type fits. Typed demands it where a choice has to be made. It has to be declared here in
    // any case, since additional properties are refused below.
    properties["type"] = {{"const", type.entry->name}};
    if (record)
      properties["id"] = {{"type", "string"},
                          {"minLength", 1},
                          {"description", "Names the record for {\"asset\": \"#id\"} references; unique in its file."}};
    Json required = Json::array();
    for (const content::FieldInfo& field : type.fields) {
      properties[field.name] = Field(field);
      if (field.required) required.push_back(field.name);
    }
    Json out = {{"type", "object"}, {"title", type.entry->name}};
    std::string description = record ? "A record" : "A component";
    if (record) {
      std::vector<std::string> slots = catalogue_.SlotsFitting(*type.entry);
      // A record fits its own slot as a matter of course, so its own name is removed and only the
      // other slots are mentioned, as in "fits where a field asks for Operation, Requirement".
      std::erase(slots, type.entry->name);
      for (std::size_t i = 0; i < slots.size(); ++i)
        description += (i == 0 ? "; fits where a field asks for " : ", ") + slots[i];
    }
    out["description"] = description + ". Example: " + ExampleText(type);
    out["properties"] = std::move(properties);
    if (!required.empty()) out["required"] = std::move(required);
    out["additionalProperties"] = false;
    return out;
  }

  // Starts from the shape's schema and adds text to it. Where the shape is a "$ref", the
  // description and default stand beside it; draft-07 ignores them in validation, and they serve
  // only as hints to a reader or editor.
  Json Field(const content::FieldInfo& field) {
    Json schema = Shape(field.shape);
    std::string description = ShapeText(field.shape, catalogue_);
    if (field.required) {
      description += "; required";
    } else if (const std::string shown = DefaultShown(field); !shown.empty()) {
      description += "; default " + shown;
      // Parsing without exceptions gives a discarded value for text that is not JSON. Such a
      // default is still shown in the description but gets no "default" entry.
      const Json value = Json::parse(field.defaultText, nullptr, false);
      if (!value.is_discarded()) schema["default"] = value;
    }
    schema["description"] = description;
    return schema;
  }

  Json Shape(const FieldShape& shape) {
    // An empty object is a schema that accepts anything, which is the fallback for a list or
    // optional whose element shape is not given.
    const auto element = [&] { return shape.element ? Shape(*shape.element) : Json::object(); };
    switch (shape.kind) {
      case K::Boolean: return {{"type", "boolean"}};
      case K::Integer: return {{"type", "integer"}, {"minimum", shape.min}, {"maximum", shape.max}};
      case K::Number: return {{"type", "number"}};
      case K::Text: return {{"type", "string"}};
      case K::Vector2: return Ref("vector2");
      case K::Vector3: return Ref("vector3");
      case K::Colour: return Ref("colour");
      case K::Scene: return Ref("sceneReference");
      case K::Template: return Ref("templateReference");
      case K::TextFile: return Ref("textReference");
      case K::Path: return Ref("contentPath");
      case K::Json: return Json::object();
      // The names come first and then the numbers: values On = 1 and Off = 0 give ["On", "Off", 1,
      // 0], if listed in that order.
      case K::Enumeration: {
        // By name or by number.
        Json values = Json::array();
        for (const auto& [name, number] : shape.values) values.push_back(name);
        for (const auto& [name, number] : shape.values) values.push_back(number);
        return {{"enum", std::move(values)}};
      }
      case K::List: return {{"type", "array"}, {"items", element()}};
      // Adds null as an alternative unless the inner schema already has it, as the slot
      // definitions and the object case do.
      case K::Optional: {
        Json inner = element();
        // A record or an object may be null already.
        if (shape.element && (shape.element->kind == K::Record || shape.element->kind == K::Object ||
                              shape.element->kind == K::Component))
          return inner;
        return {{"anyOf", {{{"type", "null"}}, std::move(inner)}}};
      }
      case K::Record: {
        // A record type without a slot in the catalogue accepts anything, so that no "$ref" points
        // at a definition that was never written.
        const content::RecordSlot* slot = shape.record ? catalogue_.Slot(shape.record->type) : nullptr;
        return slot ? Ref(SlotName(*slot)) : Json::object();
      }
      case K::Object:
      case K::Component: return {{"anyOf", {{{"type", "null"}}, Ref("objectReference")}}};
    }
    // Reached only for a kind without a case above. The switch has no default, which lets a
    // compiler warn when a new kind is not handled.
    return Json::object();
  }

  // One of `entries`, by its "type".
  static Json Typed(const std::vector<const content::TypeEntry*>& entries, std::string description) {
    Json names = Json::array();
    Json cases = Json::array();
    for (const content::TypeEntry* entry : entries) {
      names.push_back(entry->name);
      // The condition needs "required" as well: "properties" alone also holds when "type" is
      // absent, and then every case would apply at once.
      cases.push_back({{"if", {{"properties", {{"type", {{"const", entry->name}}}}}, {"required", {"type"}}}},
                       {"then", Ref(entry->name)}});
    }
    // Additional properties are not refused here, since only "type" is declared at this level and
    // every other field would fail. The definition chosen by the matching case does the refusing.
    return {{"type", "object"},
            {"description", std::move(description)},
            {"properties", {{"type", {{"enum", std::move(names)}}}}},
            {"required", {"type"}},
            {"allOf", std::move(cases)}};
  }

  // What a field asking for this kind of record holds: nothing (null), a reference, or a record
  // written in place, whose "type" may be left out when only one type fits.
  static Json Slot(const content::RecordSlot& slot) {
    Json inPlace;
    // With one fitting type its definition is used directly: leaving out "type" passes, and a
    // wrong "type" still fails on the const. With several, Typed makes "type" compulsory.
    if (slot.fitting.size() == 1) {
      inPlace = Ref(slot.fitting.front()->name);
    } else {
      inPlace = Typed(slot.fitting, "Written in place, with its \"type\".");
    }
    Json options = {{{"type", "null"}}, Ref("assetReference")};
    // When no type fits, there is nothing to write in place, and only null and an asset reference
    // remain.
    if (!slot.fitting.empty()) options.push_back(std::move(inPlace));
    return {{"description", "Nothing (null), " + A(slot.name) + " " +
                                (slot.fitting.size() == 1 ? "written in place (\"type\" may be left out)"
                                                          : "written in place with its \"type\"") +
                                " or {\"asset\": …}"},
            {"anyOf", std::move(options)}};
  }

  Json SceneObject() {
    Json properties = Json::object();
    // The assignments after this loop add to or replace what the catalogue gives, so they have to
    // follow it; run earlier, the two limits on `name` would be overwritten.
    for (const content::FieldInfo& field : catalogue_.objectFields()) properties[field.name] = Field(field);
    properties["name"]["minLength"] = 1;
    // Names make the paths objects are found by.
    properties["name"]["pattern"] = R"(^(?!\.\.?$)[^/\u0000-\u001f\u007f]+$)";
    properties["layer"] = {{"description", "The physics layer: its name (built-in or from Physics Layers.asset) or "
                                           "its number, 0 to 31."},
                           {"anyOf", {{{"type", "string"}, {"minLength", 1}},
                                      {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}}}};
    properties["components"] = {{"type", "array"}, {"items", Ref("component")}};
    // Refers back to this same definition by name, which is how a tree of any depth is described
    // with a finite schema.
    properties["children"] = {{"type", "array"}, {"items", Ref("sceneObject")}};
    return {{"type", "object"},
            {"description", "A scene object: its name, transform, components and children."},
            {"properties", std::move(properties)},
            {"required", {"name"}},
            {"additionalProperties", false}};
  }

  const content::TypeCatalogue& catalogue_;
  Json definitions_;
};

}  // namespace

nlohmann::ordered_json ContentSchema(const ContentTypes& types) { return SchemaWriter(types).Write(); }

int WriteSchema(const ContentTypes& types, const std::string& output, std::ostream& out, std::ostream& err) {
  // These are warnings only: the schema is still written and the exit code does not change.
  for (const std::string& problem : types.catalogue().problems())
    err << "orvo-play schema: a type does not build from its own minimal example, so its fields may be missing: "
        << problem << "\n";
  // Indents by one tab per level. The ordered JSON type keeps keys in the order they were added,
  // so unchanged types give unchanged text.
  const std::string text = ContentSchema(types).dump(1, '\t') + "\n";
  if (output.empty() || output == "-") {
    out << text;
    return 0;
  }
  std::ofstream file(output, std::ios::binary);
  file << text;
  // Closed before the test because buffered bytes may be written only now; a failure at that
  // point, such as a full disk, sets the stream's state and would be missed by an earlier test.
  file.close();
  if (!file) {
    err << "orvo-play schema: the schema cannot be written to `" << output << "`\n";
    return 2;
  }
  return 0;
}

}  // namespace orvo::play
