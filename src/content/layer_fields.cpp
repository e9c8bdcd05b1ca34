/*
 * Turns layer names from content into layer numbers, bit masks and an object's layer, all through
 * LayerNamed, so that an unknown name fails the same way from each.
 */
#include "content/layer_fields.h"

#include <optional>

#include "content/field_reader.h"
#include "platform/engine/engine.h"
#include "platform/engine/layers.h"

namespace orvo::content {

int LayerNamed(const FieldReader& reader, std::string_view field, const std::string& name,
               const engine::Layers& layers) {
  const int number = layers.NameToLayer(name);
  if (number >= 0) return number;
  // The list of names is built only on failure, and layers without a name are skipped.
  std::string known;
  for (int i = 0; i < engine::Layers::kCount; ++i)
    if (const std::string& n = layers.LayerToName(i); !n.empty()) known += (known.empty() ? "" : ", ") + n;
  reader.Fail(field, "unknown layer `" + name + "`; the named layers are " + known);
}

std::uint32_t LayerMaskNamed(const FieldReader& reader, std::string_view field, const std::vector<std::string>& names,
                             const engine::Layers& layers) {
  // Names on layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing and an empty list
  // gives 0.
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < names.size(); ++i)
    mask |= std::uint32_t{1} << LayerNamed(reader, std::string(field) + "[" + std::to_string(i) + "]", names[i], layers);
  return mask;
}

void ReadObjectLayer(FieldReader& reader, std::string_view field, engine::GameObject& object) {
  // Stays unset when the field is absent, and the object then keeps its layer.
  std::optional<std::string> name;
  reader.Read(field, name);
  if (name) object.SetLayer(LayerNamed(reader, field, *name, object.engine().layers()));
}

}  // namespace orvo::content
