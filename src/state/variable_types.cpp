/*
 * Registers how authored catalogues, requirements and the settings' global catalogue are read into
 * objects. The category tree takes its own path: the field reader hands over raw JSON, which
 * CategoryTreeReader parses and walks recursively, filling the categories in place. A path string
 * grows with each step down, so a failed check can name the exact spot in the content::LoadError
 * it throws.
 */
#include "state/variable_types.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/field_reader.h"
#include "content/load_error.h"
#include "content/type_registry.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/json_text.h"
#include "state/requirement.h"
#include "state/variable_catalogue.h"

namespace orvo {

namespace {

using content::FieldReader;
using content::Json;

// Reads the catalogue's tree from the field as authored. The field reader knows records, not
// nested values, so the tree comes as its JSON text and is read here with the same checks and
// the same kind of errors.
class CategoryTreeReader {
 public:
  explicit CategoryTreeReader(const content::PendingField& field) : field_(field) {}

  // Null (or absent) keeps the catalogue's new root.
  void Read(Category& root) const {
    const Json tree = Json::parse(field_.json);
    if (tree.is_null()) return;
    ReadCategory(tree, field_.field, root);
  }

 private:
  // Checks the shape before any value is read: a key must be "type" or one of `keys`. A misspelt
  // key is therefore an error instead of a silently kept default. For example, "defaultstate" in
  // the first variable fails at a path ending in `.conditions[0].defaultstate` with "unknown
  // field; Variable has id, defaultState".
  void Object(const Json& value, const std::string& path, std::string_view type,
              std::initializer_list<std::string_view> keys) const {
    if (!value.is_object()) Fail(path, "expected a " + std::string(type) + " object, got " + Describe(value));
    for (const auto& [key, element] : value.items()) {
      if (key == "type") {
        if (!element.is_string() || element.get_ref<const std::string&>() != type)
          Fail(Join(path, key), "expected \"" + std::string(type) + "\" (or no type), got " + Describe(element));
        continue;
      }
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
      std::string known;
      for (const std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
      Fail(Join(path, key), "unknown field; " + std::string(type) + " has " + known);
    }
  }

  std::string Id(const Json& object, const std::string& path) const {
    const auto it = object.find("id");
    if (it == object.end()) Fail(Join(path, "id"), "required field is missing");
    // The type test has to come first, because get_ref throws the JSON library's own error on a
    // value that is not a string.
    if (!it->is_string() || IsBlankId(it->get_ref<const std::string&>()))
      Fail(Join(path, "id"), "expected a non-blank id, got " + Describe(*it));
    return it->get<std::string>();
  }

  // The list under `key`, or null when it is absent or null.
  const Json* List(const Json& object, const std::string& path, const char* key) const {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array()) Fail(Join(path, key), "expected a list, got " + Describe(*it));
    // Points into the JSON that Read parsed, which stays alive for the whole walk.
    return &*it;
  }

  void ReadCategory(const Json& value, const std::string& path, Category& category) const {
    Object(value, path, "Category", {"id", "conditions", "childCategories"});
    // For the root, the authored id replaces the "global" it was constructed with. Ids that repeat
    // are not rejected here; lookups take the first.
    category.id = Id(value, path);
    if (const Json* list = List(value, path, "conditions")) {
      // The list gets its final size before it is filled, so the references handed to the nested
      // reads stay valid.
      category.conditions.resize(list->size());
      for (std::size_t i = 0; i < list->size(); ++i)
        ReadVariable((*list)[i], Index(Join(path, "conditions"), i), category.conditions[i]);
    }
    if (const Json* list = List(value, path, "childCategories")) {
      category.childCategories.resize(list->size());
      for (std::size_t i = 0; i < list->size(); ++i)
        ReadCategory((*list)[i], Index(Join(path, "childCategories"), i), category.childCategories[i]);
    }
  }

  void ReadVariable(const Json& value, const std::string& path, Variable& variable) const {
    Object(value, path, "Variable", {"id", "defaultState"});
    variable.id = Id(value, path);
    // An absent defaultState leaves the member's false. An explicit null is an error here, unlike
    // for the two lists, where null counts as absent.
    if (const auto it = value.find("defaultState"); it != value.end()) {
      if (!it->is_boolean()) Fail(Join(path, "defaultState"), "expected true or false, got " + Describe(*it));
      variable.defaultState = it->get<bool>();
    }
  }

  // Never returns, which is why callers can use an iterator or value straight after their check
  // without an else branch.
  [[noreturn]] void Fail(const std::string& path, std::string problem) const {
    throw content::LoadError(field_.file, field_.objectPath, path, std::move(problem));
  }
  static std::string Join(const std::string& path, std::string_view key) { return path + "." + std::string(key); }
  static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
  static std::string Describe(const Json& value) { return engine::JsonExcerpt(value, 60); }

  // Held by reference, so the pending field must outlive the reader; the registration below uses
  // the reader as a temporary while the field is in scope.
  const content::PendingField& field_;
};

}  // namespace

void RegisterVariableTypes(content::TypeRegistry& registry) {
  registry.Record<AllLevelsVariables>("AllLevelsVariables", [](AllLevelsVariables& catalogue, FieldReader& r) {
    content::PendingField tree;
    r.Read("globalCategory", tree);
    // With an empty field the root made by the catalogue's constructor stays.
    if (!tree.empty()) CategoryTreeReader(tree).Read(catalogue.globalCategory);
  });

  registry.Record<Requirement>("Requirement", [](Requirement& requirement, FieldReader& r) {
    r.Read("allLevelsVariables", requirement.allLevelsVariables);
    // Content can name only the scopes listed here, so a new VariableScope value needs its own
    // entry before it can be authored.
    r.ReadEnum("scope", requirement.scope,
               {{"CurrentStory", VariableScope::CurrentStory}, {"Global", VariableScope::Global}});
    r.Read("categoryId", requirement.categoryId);
    r.Read("conditionId", requirement.conditionId);
    r.Read("requiredState", requirement.requiredState);
  });
}

void RegisterVariableSettingsFields(content::TypeRegistry& registry) {
  registry.ExtendRecord<GameSettings>(
      [](GameSettings& s, FieldReader& r) { r.Read("globalVariables", s.globalVariables); });
}

}  // namespace orvo
