/*
 * Builds a registry and a record database over one folder, then hands out typed records by path.
 * The constructor fills the registry while it initializes the database, so the type families are
 * registered before the database's own constructor runs. Loads after that go through the one
 * database, and a missing record surfaces as an exception.
 */
#pragma once
// The settings fixture (tests/fixtures/settings) loaded the way the game loads it: a registry with
// the settings, story, inventory, operation and flow-reaction families, and a record database over
// the folder.
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/assets.h"
#include "content/type_registry.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/settings_types.h"
#include "interaction/icon_types.h"
#include "interaction/operation_types.h"
#include "inventory/inventory_types.h"
#include "reactions/reaction_types.h"
#include "scenes/scene_records_types.h"
#include "state/variable_types.h"

namespace orvo::test {

inline constexpr std::string_view kGameSettingsFile = "Assets/Resources/Game Settings.asset";

struct SettingsContent {
  explicit SettingsContent(const std::string& root = std::string(ORVO_FIXTURES) + "/settings")
      : assets(root, Registered(registry)) {}

  // Turns a null result into std::logic_error naming the path, so callers can use the reference
  // without a check.
  template <class T>
  const T& Load(std::string_view path) {
    const T* record = assets.Load<T>(path);
    if (!record) throw std::logic_error("no record at " + std::string(path));
    return *record;
  }
  const GameSettings& settings() { return Load<GameSettings>(kGameSettingsFile); }

  // Returns its argument so that registration can sit inside the initializer of assets.
  static content::TypeRegistry& Registered(content::TypeRegistry& registry) {
    RegisterSettingsTypes(registry);
    RegisterVariableTypes(registry);
    RegisterVariableSettingsFields(registry);
    RegisterInventoryTypes(registry);
    RegisterSceneRecordTypes(registry);
    RegisterStorySettingsFields(registry);
    RegisterOperationTypes(registry);
    RegisterOperationSettingsFields(registry);
    RegisterOperationItemFields(registry);
    RegisterIconSettingsFields(registry);
    RegisterFlowReactionTypes(registry);
    return registry;
  }

  // Must stay declared before assets: members are built in this order and destroyed in reverse.
  content::TypeRegistry registry;
  content::Assets assets;
};

// "Hall" gives "Assets/Game/Scenes/Hall.scene".
inline std::string ScenePath(std::string_view name) { return "Assets/Game/Scenes/" + std::string(name) + ".scene"; }

}  // namespace orvo::test
