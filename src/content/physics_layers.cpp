/*
 * Checks the project's layer names and collision rows, then writes them into an engine layer
 * table. Reading goes in two passes: the declared names are checked first, and the rows are then
 * resolved against a table holding the built-in and declared names together. ApplyTo keeps the
 * same order on the real table, since rows refer to layers by name. Layers are bits of a 32-bit
 * mask throughout, so numbers must stay within its width.
 */
#include "content/physics_layers.h"

#include <cstdint>
#include <map>

#include "content/field_reader.h"
#include "content/layer_fields.h"
#include "content/type_registry.h"
#include "platform/engine/layers.h"

namespace orvo::content {

namespace {

// The error text for a number out of range spells out 8 to 31, so it has to change along with this
// value.
constexpr int kFirstFreeLayer = 8;

// The engine's built-in layers with the declared ones named on top.
engine::Layers Named(const PhysicsLayers& record) {
  engine::Layers layers;
  for (const PhysicsLayer* layer : record.layers) layers.SetName(layer->number, layer->name);
  return layers;
}

void ReadPhysicsLayers(PhysicsLayers& record, FieldReader& r) {
  r.Read("layers", record.layers);
  const engine::Layers builtIn;
  std::map<int, std::size_t> numbers;
  std::map<std::string, std::size_t> names;
  for (std::size_t i = 0; i < record.layers.size(); ++i) {
    const PhysicsLayer& layer = *record.layers[i];
    const std::string at = "layers[" + std::to_string(i) + "].";
    // A number of 0 or more means the name was found in the untouched engine table, so it is
    // already taken.
    if (builtIn.NameToLayer(layer.name) >= 0)
      r.Fail(at + "name", "`" + layer.name + "` is a built-in layer's name");
    // When the name is already there, emplace leaves the first entry in place, so `it->second` is
    // the index of the earlier layer for the message.
    if (const auto [it, fresh] = names.emplace(layer.name, i); !fresh)
      r.Fail(at + "name", "a second layer called `" + layer.name + "` (the first is layers[" +
                              std::to_string(it->second) + "])");
    if (const auto [it, fresh] = numbers.emplace(layer.number, i); !fresh)
      r.Fail(at + "number", "layer " + std::to_string(layer.number) + " is named twice (first as `" +
                                record.layers[it->second]->name + "`)");
  }

  r.Read("collisionMatrix", record.collisionMatrix);
  const engine::Layers layers = Named(record);
  // What each row says about every layer, to hold the rows against one another.
  std::map<int, std::pair<std::uint32_t, std::size_t>> rows;
  for (std::size_t i = 0; i < record.collisionMatrix.size(); ++i) {
    const LayerCollisions& row = *record.collisionMatrix[i];
    const std::string at = "collisionMatrix[" + std::to_string(i) + "].";
    const int number = LayerNamed(r, at + "layer", row.layer, layers);
    const std::uint32_t mask = LayerMaskNamed(r, at + "collidesWith", row.collidesWith, layers);
    // The row joins the map before the loop below, so it is also compared with itself, which
    // always agrees. Each pair of rows is compared once, when the later one is read.
    if (const auto [it, fresh] = rows.emplace(number, std::pair{mask, i}); !fresh)
      r.Fail(at + "layer", "a second row for `" + row.layer + "` (the first is collisionMatrix[" +
                               std::to_string(it->second.second) + "])");
    for (const auto& [other, seen] : rows) {
      // Suppose the row of layer 9 lists only 9 (mask 512) and the row of layer 8 lists 8 and 9
      // (mask 768). With 8 read second, 768 >> 9 & 1 is 1 but 512 >> 8 & 1 is 0, so the rows
      // disagree.
      const bool thisWay = (mask >> other & 1u) != 0;
      const bool otherWay = (seen.first >> number & 1u) != 0;
      if (thisWay != otherWay)
        r.Fail(at + "collidesWith", "`" + row.layer + "` and `" + layers.LayerToName(other) + "` disagree: `" +
                                        (thisWay ? row.layer : layers.LayerToName(other)) + "` meets `" +
                                        (thisWay ? layers.LayerToName(other) : row.layer) + "`, the other's row leaves it out");
    }
  }
}

}  // namespace

void PhysicsLayers::ApplyTo(engine::Layers& target) const {
  // Names go in first because the rows below look their layers up by name in this same table.
  for (const PhysicsLayer* layer : layers) target.SetName(layer->number, layer->name);
  for (const LayerCollisions* row : collisionMatrix) {
    const int number = target.NameToLayer(row->layer);
    std::uint32_t mask = 0;
    // A negative shift is undefined, so every name in a row must be known to `target` by now,
    // either built in or named above.
    for (const std::string& name : row->collidesWith) mask |= std::uint32_t{1} << target.NameToLayer(name);
    // A row sets every pair of its layer, off as well as on: with mask 512, layer 9 is switched on
    // and all the others off.
    for (int other = 0; other < engine::Layers::kCount; ++other) target.SetCollision(number, other, (mask >> other & 1u) != 0);
  }
}

void RegisterPhysicsLayerTypes(TypeRegistry& registry) {
  registry.Record<PhysicsLayers>("PhysicsLayers", ReadPhysicsLayers);
  registry.Record<PhysicsLayer>(
      "PhysicsLayer",
      [](PhysicsLayer& c, FieldReader& r) {
        r.Required("name", c.name);
        if (c.name.empty()) r.Fail("name", "a layer's name cannot be empty");
        r.Required("number", c.number);
        if (c.number < kFirstFreeLayer || c.number >= engine::Layers::kCount)
          r.Fail("number", "layer " + std::to_string(c.number) + " cannot be named: only layers 8 to 31 are free");
      },
      R"({"name": "Water Drops", "number": 8})");
  registry.Record<LayerCollisions>(
      "LayerCollisions",
      [](LayerCollisions& c, FieldReader& r) {
        r.Required("layer", c.layer);
        r.Read("collidesWith", c.collidesWith);
      },
      R"({"layer": "Default"})");
}

}  // namespace orvo::content
