#include "scenes/scene_records_types.h"

#include "state/variable_catalogue.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "framework/settings/game_settings.h"
#include "scenes/chapter.h"

namespace orvo {

void RegisterSceneRecordTypes(content::TypeRegistry& registry) {
  using content::FieldReader;

  registry.Record<SceneWithType>("SceneWithType", [](SceneWithType& entry, FieldReader& r) {
    r.Read("sceneReference", entry.sceneReference);
    ReadSceneType(r, "sceneType", entry.sceneType);
    r.Read("scenePath", entry.scenePath);
    if (!r.Has("scenePath")) entry.scenePath = entry.sceneReference.ScenePath();
  });

  registry.Record<Chapter>("Chapter", [](Chapter& chapter, FieldReader& r) {
    r.Read("showInChapterSelect", chapter.showInChapterSelect);
    r.Read("usesContentBundles", chapter.usesContentBundles);
    r.Read("nameLabel", chapter.nameLabel);
    r.Read("image", chapter.image);
    r.Read("imageNotSelected", chapter.imageNotSelected);
    r.Read("mainScenes", chapter.mainScenes);
    r.Read("zoomScenes", chapter.zoomScenes);
    r.Read("hints", chapter.hints);
    r.Read("spriteAtlases", chapter.spriteAtlases);
    r.Read("items", chapter.items);
    r.Read("itemMapToCurrentChapter", chapter.itemMapToCurrentChapter);
  });

  registry.Record<StoryBundle>("StoryBundle", [](StoryBundle& bundle, FieldReader& r) {
    r.Read("variables", bundle.variables);
    r.Read("chapters", bundle.chapters);
  });

  registry.Record<OtherGameMetadata>("OtherGameMetadata", [](OtherGameMetadata& game, FieldReader& r) {
    r.Read("isMainEntryGameToTheSeries", game.isMainEntryGameToTheSeries);
    r.ReadEnum("series", game.series, OrvoGamesSeriesNames());
    r.Read("promoImage", game.promoImage);
    r.Read("bundleId", game.bundleId);
    r.Read("kochavaAndroidId", game.kochavaAndroidId);
    r.Read("appleAppId", game.appleAppId);
    r.Read("kochavaAppleId", game.kochavaAppleId);
  });
}

void RegisterStorySettingsFields(content::TypeRegistry& registry) {
  registry.ExtendRecord<GameSettings>([](GameSettings& s, content::FieldReader& r) {
    r.Read("chapters", s.chapters);
    r.Read("storyBundles", s.storyBundles);
    r.Read("currentGame", s.currentGame);
    r.Read("otherGames", s.otherGames);
  });
}

}  // namespace orvo
