/*
 * Searches scenes for their shared-objects group and for objects by name or path, and runs
 * authoring checks that report a broken rule as a ValidateException. The group search first
 * collects declaring components, refuses duplicates, and falls back to object names only when no
 * view declares the group. Component and name searches go through GetAllOfType and so see inactive
 * objects, while the path lookup and the checking walk start at the root objects. The pointers
 * handed out belong to the scenes and are valid only as long as their objects.
 */
#include "scenes/scene_extensions.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "scenes/scene_kind.h"
#include "scenes/scene_type_extensions.h"

namespace orvo {

namespace {

// The scene at hand and every loaded one, each once: an authoring tool may check a scene that the
// scene manager does not list.
std::vector<const engine::Scene*> LoadedScenesAnd(const engine::Scene& scene) {
  std::vector<const engine::Scene*> scenes;
  for (const engine::Scene* loaded : scene.engine().scenes().loadedScenes()) scenes.push_back(loaded);
  // Compared by address. Without this test a scene that is already listed would be searched twice,
  // and its single view would count as two and be refused.
  if (std::find(scenes.begin(), scenes.end(), &scene) == scenes.end()) scenes.push_back(&scene);
  return scenes;
}

// ISceneKindDeclaration is not itself a component, so the cast crosses over to engine::Component
// to reach the object; an implementer that is no component would throw std::bad_cast. An object
// carrying two declarations of the rule is listed twice, which is what lets RefuseSeveral notice
// them.
std::vector<engine::GameObject*> DeclaringObjects(const std::vector<const engine::Scene*>& scenes,
                                                  SceneKindRule rule) {
  std::vector<engine::GameObject*> objects;
  for (const engine::Scene* scene : scenes)
    for (const ISceneKindDeclaration* declaration : FindSceneKindDeclarations(*scene, rule))
      objects.push_back(&dynamic_cast<const engine::Component&>(*declaration).gameObject());
  return objects;
}

void RefuseSeveral(const std::vector<engine::GameObject*>& objects, std::string_view what) {
  if (objects.size() <= 1) return;
  std::string names;
  for (const engine::GameObject* object : objects) {
    if (!names.empty()) names += ", ";
    names += object->name();
  }
  throw ValidateException("Only one " + std::string(what) +
                          " component can be added to a scene those are added to: " + names);
}

void Verify(const engine::GameObject& object, const std::string& prefix, const SceneExtensions::ShouldCheck& shouldCheck,
            const SceneExtensions::CheckFunc& checkFunc) {
  // A root gets its bare name and each level adds one: root \"Room\" gives \"Room\", its child
  // \"Door\" gives \"Room/Door\". The path is built even for objects that are not checked, since
  // their children need it.
  const std::string path = prefix.empty() ? object.name() : prefix + "/" + object.name();
  if (shouldCheck(object)) checkFunc(object, path);
  for (const auto& child : object.children()) Verify(*child, path, shouldCheck, checkFunc);
}

}  // namespace

engine::GameObject* SceneExtensions::GetCommonObjects(const engine::Scene& scene) {
  const auto scenes = LoadedScenesAnd(scene);
  // Run for its exception alone: the zoom background's object is never the result, and duplicates
  // are refused even when a view would settle the answer.
  RefuseSeveral(DeclaringObjects(scenes, SceneKindRule::ZoomBackground), "zoom background controller");
  const auto views = DeclaringObjects(scenes, SceneKindRule::CommonObjectsView);
  RefuseSeveral(views, "SceneCommonObjectsView");
  if (views.size() == 1) return views.front();
  for (const char* name : {zoomCommonObjectsName, innerZoomCommonObjectsName, regularSceneCommonObjectsName,
                           inventoryZoomCommonObjectName, cutsceneCommonObjects}) {
    // The order of the names outranks the order of the objects: a zoom group found late in the
    // scene still wins over a regular group found early.
    const auto named = FindObjectsByName(scene, name);
    if (!named.empty()) return named.front();
  }
  return nullptr;
}

void SceneExtensions::CheckCameraDepth(const engine::Scene&, SceneType sceneType, float cameraDepth) {
  const auto required = SceneTypeExtensions::RequiredCameraDepth(sceneType);
  // Kinds without a required depth accept any value. The comparison is exact, so a required depth
  // of 5 refuses 5.01.
  if (!required || static_cast<float>(*required) == cameraDepth) return;
  throw ValidateException(fmt::format(
      "Scene type `{}` must have camera depth `{}`, but has `{}`. This can be automatically fixed. Go to  Game "
      "Settings -> scroll to bottom and click `Fix camera depth on all scenes`.",
      SceneTypeName(sceneType), *required, cameraDepth));
}

std::vector<engine::GameObject*> SceneExtensions::FindObjectsByName(const engine::Scene& scene, std::string_view name) {
  std::vector<engine::GameObject*> found;
  // Every object has exactly one transform, so this walks each object once, in scene order.
  for (const engine::Transform* transform : GetAllOfType<engine::Transform>(scene))
    if (transform->gameObject().name() == name) found.push_back(&transform->gameObject());
  return found;
}

engine::GameObject* SceneExtensions::FindObjectByPath(const engine::Scene& scene, std::string_view path) {
  for (const auto& root : scene.rootObjects()) {
    // The root's name may start anywhere in the path: for \"Level/Room/Door\" and a root \"Room\",
    // `at` is 6, `rest` is \"/Door\", and the search below the root is for \"Door\".
    const auto at = path.find(root->name());
    if (at == std::string_view::npos) continue;
    const std::string_view rest = path.substr(at + root->name().size());
    if (rest.empty()) return root.get();
    return rest.front() == '/' ? root->Find(rest.substr(1)) : nullptr;
  }
  return nullptr;
}

void SceneExtensions::VerifyChildren(const engine::Scene& scene, const ShouldCheck& shouldCheck,
                                     const CheckFunc& checkFunc) {
  for (const auto& root : scene.rootObjects()) Verify(*root, "", shouldCheck, checkFunc);
}

}  // namespace orvo
