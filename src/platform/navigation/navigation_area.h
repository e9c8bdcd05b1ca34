#pragma once
// A walkable area of a scene: polygons with holes, in the local space of the object that carries
// it. Its navigation mesh is built when first asked for, and again after the polygons or the
// object's transform change. Polygons with an id can be switched off and on; a switched-off
// polygon is not walked on, and an agent on its way re-plans. The whole component switched off
// (or its object inactive) walks nowhere.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/navigation/area_polygon.h"
#include "platform/navigation/nav_mesh.h"

namespace orvo::navigation {

class NavigationArea final : public engine::Component {
 public:
  explicit NavigationArea(engine::GameObject& owner);
  ~NavigationArea() override;
  std::string_view TypeName() const override { return "NavigationArea"; }

  const std::vector<AreaPolygon>& polygons() const { return polygons_; }
  // Throws std::invalid_argument naming the first fault (see FindShapeProblem) and keeps the old
  // polygons then.
  void SetPolygons(std::vector<AreaPolygon> polygons);

  // Every polygon with this id; false when none has it.
  bool SetPolygonEnabled(std::string_view id, bool enabled);
  // Empty when no polygon has this id.
  std::optional<bool> IsPolygonEnabled(std::string_view id) const;

  // Whether agents can walk here at all: the component is enabled on an active object.
  bool walkable() const { return isActiveAndEnabled(); }
  // World-space queries; an area that is not walkable has no path and no point.
  NavigationPath FindPath(engine::Vector2 from, engine::Vector2 to);
  bool Contains(engine::Vector2 point);
  std::optional<engine::Vector2> NearestPoint(engine::Vector2 point);

  // The mesh in world space, built now if needed. Throws std::invalid_argument when the polygons
  // cannot make one.
  const NavMesh& mesh();

  // Moves on whenever what is walkable may have changed; agents re-plan when it does.
  std::uint64_t version() const { return version_; }

 protected:
  bool WantsUpdate() const override { return false; }
  void OnEnable() override { ++version_; }
  void OnDisable() override { ++version_; }

 private:
  struct Placement {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
    friend bool operator==(const Placement&, const Placement&) = default;
  };
  Placement CurrentPlacement() const;
  NavMesh& Mesh();

  std::vector<AreaPolygon> polygons_;
  std::unique_ptr<NavMesh> mesh_;
  Placement builtAt_;
  std::uint64_t version_ = 1;
};

}  // namespace orvo::navigation
