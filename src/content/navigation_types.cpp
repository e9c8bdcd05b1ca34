/*
 * Reads walkable areas and the agents that move on them, refusing bad shapes and settings at load.
 * An area's polygons are read as records, copied into plain shapes, checked twice and only then
 * handed to the component. An agent keeps a function that yields its area, since the area's object
 * may not exist yet while the agent is read. Registration also supplies minimal samples, in which
 * the agent's sample depends on a neighbouring object.
 */
#include "content/navigation_types.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "platform/navigation/area_polygon.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_area.h"

namespace orvo::content {

namespace {

// One authored polygon of an area; read into the area's shape as soon as it is read.
struct NavigationPolygon final : Record {
  navigation::AreaPolygon shape;
};

void ReadNavigationPolygon(NavigationPolygon& p, FieldReader& r) {
  r.Read("areaId", p.shape.id);
  r.Read("enabled", p.shape.enabled);
  r.Required("points", p.shape.points);
  r.Read("holes", p.shape.holes);
}

void ReadNavigationArea(navigation::NavigationArea& c, FieldReader& r) {
  std::vector<const NavigationPolygon*> records;
  r.Required("polygons", records);  // written inline, so read by now
  if (records.empty()) r.Fail("polygons", "an area needs at least one polygon");
  std::vector<navigation::AreaPolygon> polygons;
  for (const NavigationPolygon* record : records) {
    // A null entry in the list has to be refused before the next line dereferences it.
    if (!record) r.Fail("polygons", "a polygon is written {\"type\": \"NavigationPolygon\", \"points\": […]}");
    polygons.push_back(record->shape);
  }
  // This check runs first because it can name the exact place: a problem in hole 0 of the second
  // polygon is reported at `polygons[1].holes[0]`, one in its outline at `polygons[1].points`.
  if (const auto problem = navigation::FindShapeProblem(polygons)) {
    std::string field = "polygons[" + std::to_string(problem->polygon) + "]";
    field += problem->hole ? ".holes[" + std::to_string(*problem->hole) + "]" : ".points";
    r.Fail(field, problem->problem);
  }
  try {
    // Built only to see whether the constructor throws, then discarded; such a problem has no
    // single polygon to point at, so it is reported on the whole list.
    const navigation::NavMesh check(polygons);
  } catch (const std::invalid_argument& e) {
    r.Fail("polygons", e.what());
  }
  c.SetPolygons(std::move(polygons));
}

void ReadNavigationAgent(navigation::NavigationAgent& c, FieldReader& r) {
  // The area resolves once the scene is built; the agent takes it when it wakes. Null would leave
  // the agent with nowhere to walk, so it is refused like a missing field.
  auto area = std::make_shared<std::optional<engine::Handle<navigation::NavigationArea>>>();
  r.Required("area", *area);
  if (!area->has_value()) r.Fail("area", "an agent walks on an area: name the object that carries its NavigationArea");
  // The function shares ownership of the slot, so the handle is still there when the agent asks
  // for it after this reader has returned.
  c.SetAreaSource([area]() { return area->has_value() ? (*area)->Get() : nullptr; });
  r.Read("speed", c.speed);
  // Written as a negated comparison so that NaN is refused too, as in the checks below. The check
  // also covers the default when the field is absent.
  if (!(c.speed > 0)) r.Fail("speed", "an agent's speed is more than 0");
  r.Read("acceleration", c.acceleration);
  if (!(c.acceleration >= 0)) r.Fail("acceleration", "an acceleration is 0 or more");
  r.Read("stoppingDistance", c.stoppingDistance);
  if (!(c.stoppingDistance >= 0)) r.Fail("stoppingDistance", "a stopping distance is 0 or more");
  r.Read("autoBraking", c.autoBraking);
}

constexpr const char* kMinimalPolygon = R"({"type": "NavigationPolygon", "points": [[0, 0], [1, 0], [0, 1]]})";

}  // namespace

void RegisterNavigationTypes(TypeRegistry& registry) {
  registry.Record<NavigationPolygon>("NavigationPolygon", ReadNavigationPolygon, R"({"points": [[0, 0], [1, 0], [0, 1]]})");
  registry.Component<navigation::NavigationArea>("NavigationArea", ReadNavigationArea,
                                                 std::string(R"({"polygons": [)") + kMinimalPolygon + "]}");
  registry.Component<navigation::NavigationAgent>("NavigationAgent", ReadNavigationAgent,
                                                  R"({"area": {"object": "Walkable Floor"}})");
  // The neighbour's name must match the one in the agent's sample above, or that sample's area
  // reference would find no object.
  registry.MinimalNeighbours("NavigationAgent", std::string(R"([{"name": "Walkable Floor", "components": [)") +
                                                    R"({"type": "NavigationArea", "polygons": [)" + kMinimalPolygon +
                                                    "]}]}]");
}

}  // namespace orvo::content
