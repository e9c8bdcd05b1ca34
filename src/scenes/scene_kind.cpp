/*
 * Works out a scene's kind from the declarations, components, names and path it holds.
 * FigureOutSceneType gathers the declarations once, passes the same list to each test that needs
 * them, and returns at the first rule that applies, so moving a rule changes the kind of scenes
 * that match several. For the marker components the kind is written both in KindOfRule and in that
 * chain, and the two have to agree.
 */
#include "scenes/scene_kind.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/engine/video_player.h"
#include "platform/log/log.h"
#include "scenes/scene_extensions.h"

namespace orvo {

namespace {

// The scene's file name with its extension, as authors see it; a scene made in code has only its
// name.
std::string SceneFileName(const engine::Scene& scene) {
  // \"Assets/Rooms/Attic.scene\" becomes \"Attic.scene\"; a path without a slash is returned
  // whole.
  const std::string& path = scene.path();
  if (path.empty()) return scene.name();
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

using Declarations = std::vector<ISceneKindDeclaration*>;

// Keeps the order of `all`, which is why the front of the result is the first declaration found in
// the scene.
std::vector<const ISceneKindDeclaration*> OfRule(const Declarations& all, SceneKindRule rule) {
  std::vector<const ISceneKindDeclaration*> found;
  for (const ISceneKindDeclaration* declaration : all)
    if (declaration->KindRule() == rule) found.push_back(declaration);
  return found;
}

// The first declaration of a rule whose components may appear only once per scene.
std::optional<SceneType> DeclaredOnce(const engine::Scene& scene, const Declarations& all, SceneKindRule rule,
                                      std::string_view className) {
  // Several declarations only cause a warning, and the first still decides. An empty result means
  // that the rule does not apply and the caller goes on to the next one.
  const auto declarations = OfRule(all, rule);
  if (declarations.size() >= 2)
    log::WarningF("Scene {} can not have more than one {}, but has {}. Please fix this scene.", SceneFileName(scene),
                  className, declarations.size());
  if (declarations.empty()) return std::nullopt;
  return declarations.front()->DeclaredSceneType();
}

bool Holds(const Declarations& all, SceneKindRule rule) {
  return std::any_of(all.begin(), all.end(), [rule](const auto* d) { return d->KindRule() == rule; });
}

// Looks at the roots only and wants the exact name; a child object called \"Player\" does not
// count.
bool HasRootNamed(const engine::Scene& scene, std::string_view name) {
  const auto& roots = scene.rootObjects();
  return std::any_of(roots.begin(), roots.end(), [&](const auto& root) { return root->name() == name; });
}

}  // namespace

SceneType ISceneKindDeclaration::DeclaredSceneType() const { return KindOfRule(KindRule()); }

SceneType KindOfRule(SceneKindRule rule) {
  switch (rule) {
    case SceneKindRule::MainMenuCanvas: return SceneType::MainMenu;
    case SceneKindRule::Pager: return SceneType::Pager;
    case SceneKindRule::PauseButtons: return SceneType::PauseScreen;
    // These components carry an authored kind, so the rule alone cannot name one. With no default
    // label, a compiler can warn when a new rule is not handled here.
    case SceneKindRule::CommonObjectsView:
    case SceneKindRule::ZoomBackground: break;
  }
  return SceneType::Unknown;
}

std::vector<const ISceneKindDeclaration*> FindSceneKindDeclarations(const engine::Scene& scene, SceneKindRule rule) {
  return OfRule(SceneExtensions::GetAllOfType<ISceneKindDeclaration>(scene), rule);
}

SceneType FigureOutSceneType(const engine::Scene& scene) {
  const Declarations all = SceneExtensions::GetAllOfType<ISceneKindDeclaration>(scene);
  // The test asks whether there is a declaration, not which kind it names: a view that declares
  // Unknown ends the search with Unknown instead of passing on to the later rules.
  if (const auto declared = DeclaredOnce(scene, all, SceneKindRule::CommonObjectsView, "SceneCommonObjectsView"))
    return *declared;
  if (const auto declared = DeclaredOnce(scene, all, SceneKindRule::ZoomBackground, "ZoomBackgroundController"))
    return *declared;
  // Comes before the marker rules, so a main-menu scene that holds a video player, even an
  // inactive one, counts as a Cutscene unless a view or zoom background declares otherwise.
  if (!SceneExtensions::GetAllOfType<engine::VideoPlayer>(scene).empty()) return SceneType::Cutscene;
  if (Holds(all, SceneKindRule::MainMenuCanvas)) return SceneType::MainMenu;
  if (Holds(all, SceneKindRule::Pager)) return SceneType::Pager;
  // The text may occur anywhere in the path, folders included, and its case matters:
  // \"Assets/Pause_game_2.scene\" matches, \"Assets/pause_game.scene\" does not.
  if (Holds(all, SceneKindRule::PauseButtons) || scene.path().find("Pause_game") != std::string::npos)
    return SceneType::PauseScreen;
  if (HasRootNamed(scene, SceneExtensions::regularSceneCommonObjectsName)) return SceneType::Regular;
  if (HasRootNamed(scene, "Player")) return SceneType::Regular;
  return SceneType::Unknown;
}

}  // namespace orvo
