/*
 * Turns the registered content types into a plain-text reference. ContentTypes registers the types
 * and has a TypeCatalogue describe them once, in its constructor; everything after that only reads
 * the catalogue. ShowTypes picks what to print: the whole reference, one type, one kind of record,
 * or suggestions for an unknown name. ShowType lays out a single type, relying on ShapeText for
 * each field's form, DefaultShown for its default and ExampleText for the sample line.
 */
#include "type_reference.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "runtime/register_types.h"

namespace orvo::play {
namespace {

namespace fs = std::filesystem;
using content::FieldShape;
using K = FieldShape::Kind;

// The types must be registered before Describe runs, since the catalogue is built from the
// registry. The scratch folder lives only as long as that call and is removed whether it returns
// or throws.
content::TypeCatalogue DescribeAll(content::TypeRegistry& registry) {
  RegisterAllTypes(registry);
  // mkdtemp replaces the six X's in this very buffer, so the string must be writable, and the
  // folder's real name can be read from it only after the call.
  std::string pattern = (fs::temp_directory_path() / "orvo-types-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("no scratch folder can be made for the types at " + pattern);
  const fs::path scratch = pattern;
  // What the examples log while they are read is no part of the reference.
  log::CaptureSink quiet;
  content::TypeCatalogue catalogue;
  try {
    catalogue = content::TypeCatalogue::Describe(registry, scratch);
  } catch (...) {
    // The error-code overload keeps a failed clean-up from throwing here, so the caller receives
    // the exception that Describe raised.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    throw;
  }
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return catalogue;
}

// Limits as wide as a 32-bit integer's or wider are not worth printing, narrower ones are: 0 to
// 4294967295 gives "whole number, 0 or more", the full int32 range gives "whole number", and 0 to
// 255 gives "whole number from 0 to 255".
std::string IntegerText(const FieldShape& shape) {
  constexpr auto int32Max = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  if (shape.min == 0 && shape.max >= int32Max) return "whole number, 0 or more";
  if (shape.min <= std::numeric_limits<std::int32_t>::min() && shape.max >= int32Max) return "whole number";
  return fmt::format("whole number from {} to {}", shape.min, shape.max);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes outside ASCII can have where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Edit distance: the fewest insertions, deletions and replacements of one character that turn `a`
// into `b`, so "camra" to "camera" is 1. A single row is enough; after round i, row[j] is the
// distance between the first i characters of `a` and the first j of `b`.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, because the next column needs the previous round's value
      // as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string Fits(const content::TypeCatalogue& catalogue, const content::TypeEntry& entry) {
  if (entry.kind == content::TypeKind::Component) return "component";
  std::vector<std::string> slots = catalogue.SlotsFitting(entry);
  // A field that asks for this very type says so itself.
  std::erase(slots, entry.name);
  std::string out = "record";
  if (!slots.empty()) {
    out += "; fits where a field asks for ";
    // Commas between names and "or" before the last: three slots read "A, B or C", two read "A or
    // B".
    for (std::size_t i = 0; i < slots.size(); ++i) out += (i == 0 ? "" : i + 1 == slots.size() ? " or " : ", ") + slots[i];
  }
  return out;
}

// JSON on one line, spaced as an author writes it: {"type": "Camera", "depth": 20}.
std::string OneLine(const nlohmann::ordered_json& value) {
  // dump() without an indent would put no blanks after colons and commas, so containers are joined
  // by hand and only keys and plain values go through dump(), which quotes and escapes them. The
  // opening bracket is added with the first element; if `out` is still empty after the loop, the
  // container was empty.
  std::string out;
  if (value.is_object()) {
    for (const auto& [key, element] : value.items())
      out += (out.empty() ? "{" : ", ") + nlohmann::ordered_json(key).dump() + ": " + OneLine(element);
    return out.empty() ? "{}" : out + "}";
  }
  if (value.is_array()) {
    for (const auto& element : value) out += (out.empty() ? "[" : ", ") + OneLine(element);
    return out.empty() ? "[]" : out + "]";
  }
  return value.dump();
}

void ShowType(const content::TypeInfo& type, const content::TypeCatalogue& catalogue, std::ostream& out) {
  out << type.entry->name << " (" << Fits(catalogue, *type.entry) << ")\n";
  // The longest field name sets the column width, so the descriptions line up below each other.
  std::size_t width = 0;
  for (const auto& field : type.fields) width = std::max(width, field.name.size());
  if (type.fields.empty()) out << "  no fields\n";
  for (const auto& field : type.fields) {
    std::string line = fmt::format("  {:<{}}  {}", field.name, width, ShapeText(field.shape, catalogue));
    // A required field never shows a default, even if the catalogue holds one for it.
    if (field.required) {
      line += ", required";
    } else if (const std::string shown = DefaultShown(field); !shown.empty()) {
      line += ", default " + shown;
    }
    out << line << "\n";
  }
  out << "  example: " << ExampleText(type) << "\n";
}

std::string Joined(const std::vector<const content::TypeEntry*>& entries) {
  std::string out;
  for (const content::TypeEntry* e : entries) out += (out.empty() ? "" : ", ") + e->name;
  return out;
}

}  // namespace

// The initialiser passes registry_ to DescribeAll, so registry_ has to be declared before
// catalogue_ in the class.
ContentTypes::ContentTypes() : catalogue_(DescribeAll(registry_)) {}

// Calls itself for the element of a list or an optional, so a list of optional numbers reads "list
// of number, or null". The lambda runs only in those two cases; an absent element reads
// "anything".
std::string ShapeText(const FieldShape& shape, const content::TypeCatalogue& catalogue) {
  const auto element = [&] { return shape.element ? ShapeText(*shape.element, catalogue) : std::string("anything"); };
  switch (shape.kind) {
    case K::Boolean: return "true or false";
    case K::Integer: return IntegerText(shape);
    case K::Number: return "number";
    case K::Text: return "text";
    case K::Vector2: return "[x, y]";
    case K::Vector3: return "[x, y, z] or [x, y]";
    case K::Colour: return "colour ([r, g, b, a] from 0 to 1, \"#RRGGBB\" or \"#RRGGBBAA\")";
    case K::Scene: return "{\"scene\": \"Assets/….scene\"}";
    case K::Template: return "{\"template\": \"Assets/….template\"}";
    case K::TextFile: return "{\"text\": \"Assets/…\"}";
    case K::Path: return "file path (a picture, a sound or a video)";
    case K::Json: return "JSON in the type's own form (see the README)";
    case K::Enumeration: {
      std::string out = "one of ";
      for (std::size_t i = 0; i < shape.values.size(); ++i)
        out += fmt::format("{}{} ({})", i == 0 ? "" : ", ", shape.values[i].first, shape.values[i].second);
      return out;
    }
    case K::List: return "list of " + element();
    case K::Optional: return element() + ", or null";
    case K::Record: {
      const content::RecordSlot* slot = shape.record ? catalogue.Slot(shape.record->type) : nullptr;
      if (!slot) return "record";
      // The more types fit, the less is spelled out: a single type is named and may omit its
      // "type", up to four are listed, and from five on the text gives the count and the command
      // that lists them.
      if (slot->fitting.size() == 1)
        return slot->fitting.front()->name + " (written in place, \"type\" optional; or {\"asset\": …})";
      if (slot->fitting.size() <= 4)
        return slot->name + ": " + Joined(slot->fitting) + " (written in place with its \"type\"; or {\"asset\": …})";
      return fmt::format("{}: one of {} types, `orvo-play types {}` lists them (written in place with its \"type\"; "
                         "or {{\"asset\": …}})",
                         slot->name, slot->fitting.size(), slot->name);
    }
    case K::Object: return "{\"object\": \"Root/Child\"}";
    case K::Component:
      return "{\"object\": \"Root/Child\"}, an object with a " +
             (shape.component ? catalogue.registry().NameOf(*shape.component) : std::string("component"));
  }
  return "anything";
}

// ordered_json keeps the keys as the example wrote them; plain nlohmann::json would sort them and
// put "depth" before "type".
std::string ExampleText(const content::TypeInfo& type) { return OneLine(nlohmann::ordered_json::parse(type.example)); }

std::string DefaultShown(const content::FieldInfo& field) {
  // An empty result makes ShowType leave the default out of the line.
  if (field.defaultText == "null" || field.defaultText == "[]") return "";
  return field.defaultText;
}

std::vector<std::string> CloseMatches(std::string_view wanted, const std::vector<std::string>& names) {
  const std::string lower = Lower(wanted);
  // Longer names tolerate more slips: up to 11 characters the limit is 2, at 12 it becomes 3.
  const std::size_t allowed = std::max<std::size_t>(2, lower.size() / 4);
  struct Scored {
    std::size_t score;
    std::size_t length;
    std::string name;
    // Best score first, then the shorter name, then alphabetical order, so equal scores come out
    // the same way whatever the order of `names`.
    bool operator<(const Scored& o) const { return std::tie(score, length, name) < std::tie(o.score, o.length, o.name); }
  };
  std::vector<Scored> scored;
  for (const std::string& name : names) {
    const std::string candidate = Lower(name);
    // Only the case slipped: nothing else comes close.
    if (candidate == lower) return {name};
    // "Delay" is 8 insertions away from DelayReaction, far over the limit of 2, but as its
    // beginning it scores 1; "Reaction", found further in, scores 2. The limit is never below 2,
    // so a partial match of three or more characters is always kept.
    std::size_t score = Distance(lower, candidate);
    // A part of the name ("Delay" for DelayReaction) is as good as a slip of a letter or two.
    if (lower.size() >= 3 && candidate.find(lower) != std::string::npos)
      score = std::min<std::size_t>(score, candidate.starts_with(lower) ? 1 : 2);
    if (score <= allowed) scored.push_back({score, name.size(), name});
  }
  std::sort(scored.begin(), scored.end());
  std::vector<std::string> out;
  for (std::size_t i = 0; i < scored.size() && i < 5; ++i) out.push_back(scored[i].name);
  return out;
}

int ShowTypes(const ContentTypes& types, const std::optional<std::string>& name, std::ostream& out,
              std::ostream& err) {
  const content::TypeCatalogue& catalogue = types.catalogue();
  // Problems go to `err` on every call, whatever name was asked for, and do not change the exit
  // code.
  for (const std::string& problem : catalogue.problems())
    err << "orvo-play types: a type does not build from its own minimal example, so its fields may be missing: "
        << problem << "\n";
  if (!name) {
    std::size_t components = 0;
    // The comparison adds 1 for a component and 0 otherwise; whatever is not a component is
    // counted as a record, as in Fits.
    for (const auto& type : catalogue.types()) components += type.entry->kind == content::TypeKind::Component;
    out << fmt::format("{} content types: {} components (in an object's \"components\") and {} records (in .asset "
                       "files, or written in place in a field that asks for one). `orvo-play types NAME` shows one.\n",
                       catalogue.types().size(), components, catalogue.types().size() - components);
    for (const auto& type : catalogue.types()) {
      out << "\n";
      ShowType(type, catalogue, out);
    }
    out << "\nKinds of record that fields ask for, and the types that fit each:\n";
    for (const content::RecordSlot& slot : catalogue.slots())
      out << "  " << slot.name << ": " << (slot.fitting.empty() ? "none is registered" : Joined(slot.fitting)) << "\n";
    return 0;
  }
  // Types are looked up before kinds of record, so a name that is both shows the type.
  if (const content::TypeInfo* type = catalogue.Find(*name)) {
    ShowType(*type, catalogue, out);
    return 0;
  }
  if (const content::RecordSlot* slot = catalogue.Slot(*name)) {
    out << fmt::format("{} is a kind of record that fields ask for; {} types fit:\n", slot->name, slot->fitting.size());
    for (const content::TypeEntry* entry : slot->fitting) {
      // The result is used without a test: every entry that fits a slot is expected to have its
      // own TypeInfo in the catalogue.
      const content::TypeInfo* type = catalogue.Find(entry->name);
      std::string fields;
      for (const auto& field : type->fields) fields += (fields.empty() ? "" : ", ") + field.name;
      out << "  " << entry->name << (fields.empty() ? "" : ": " + fields) << "\n";
    }
    return 0;
  }
  std::vector<std::string> names;
  for (const auto& type : catalogue.types()) names.push_back(type.entry->name);
  // A kind of record that shares its name with a type is skipped, or the same suggestion could
  // appear twice.
  for (const auto& slot : catalogue.slots())
    if (!catalogue.Find(slot.name)) names.push_back(slot.name);
  const std::vector<std::string> close = CloseMatches(*name, names);
  err << "orvo-play types: no content type is called `" << *name << "`";
  if (close.empty()) {
    err << "; `orvo-play types` lists them all.\n";
  } else {
    err << "; did you mean ";
    for (std::size_t i = 0; i < close.size(); ++i) err << (i == 0 ? "" : i + 1 == close.size() ? " or " : ", ") << close[i];
    err << "?\n";
  }
  return 2;
}

}  // namespace orvo::play
