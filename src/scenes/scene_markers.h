#pragma once
// Components without fields or behaviour with which authors label the grouping objects of a
// scene. Nothing at run time looks for them except ControllersParent, the root of a group of
// logic controllers that the controller reaction starts.
#include <string_view>

#include "platform/engine/component.h"

namespace orvo {

class SceneMarker : public engine::Component {
 public:
  using Component::Component;

 protected:
  bool WantsUpdate() const override { return false; }
};

class CameraPointsParent final : public SceneMarker {
 public:
  using SceneMarker::SceneMarker;
  std::string_view TypeName() const override { return "CameraPointsParent"; }
};

class CollisionsParent final : public SceneMarker {
 public:
  using SceneMarker::SceneMarker;
  std::string_view TypeName() const override { return "CollisionsParent"; }
};

class ControllersParent final : public SceneMarker {
 public:
  using SceneMarker::SceneMarker;
  std::string_view TypeName() const override { return "ControllersParent"; }
};

class GraphicsParent final : public SceneMarker {
 public:
  using SceneMarker::SceneMarker;
  std::string_view TypeName() const override { return "GraphicsParent"; }
};

class IconsParent final : public SceneMarker {
 public:
  using SceneMarker::SceneMarker;
  std::string_view TypeName() const override { return "IconsParent"; }
};

class MediatorsParent final : public SceneMarker {
 public:
  using SceneMarker::SceneMarker;
  std::string_view TypeName() const override { return "MediatorsParent"; }
};

class ParallaxParent final : public SceneMarker {
 public:
  using SceneMarker::SceneMarker;
  std::string_view TypeName() const override { return "ParallaxParent"; }
};

class PositionsAndReferencesParent final : public SceneMarker {
 public:
  using SceneMarker::SceneMarker;
  std::string_view TypeName() const override { return "PositionsAndReferencesParent"; }
};

}  // namespace orvo
