/*
 * Describes how chapters, hints, story bundles, scene entries and other-game records are read from
 * content, and adds the story fields to the game settings. Each reader fills its record field by
 * field and checks at once what the record can answer alone. Checks that depend on references wait
 * in CheckLater, because a reference may not be resolved while its record is being read. Those
 * checks capture the record by reference, so it must stay at the same address until they have run.
 */
#include "scenes/scene_records_types.h"

#include "state/variable_catalogue.h"

#include <string>

#include "content/field_reader.h"
#include "content/text.h"
#include "content/type_registry.h"
#include "framework/settings/game_settings.h"
#include "scenes/chapter.h"
#include "scenes/game_state_view.h"
#include "scenes/hint.h"
#include "state/requirement.h"
#include "scenes/story_controller_view.h"

namespace orvo {

void RegisterSceneRecordTypes(content::TypeRegistry& registry) {
  using content::FieldReader;

  registry.Record<SceneWithType>(
      "SceneWithType",
      [](SceneWithType& entry, FieldReader& r) {
        r.Read("sceneReference", entry.sceneReference);
        ReadSceneType(r, "sceneType", entry.sceneType);
        r.Read("scenePath", entry.scenePath);
        // A written scenePath takes precedence, and only a missing one is filled from the
        // reference. That needs sceneReference to have been read already, so the order of these
        // reads matters.
        if (!r.Has("scenePath")) entry.scenePath = entry.sceneReference.ScenePath();
        // Either a reference or a path that is not blank is enough; the entry fails only when it
        // has neither.
        if (entry.sceneReference.empty() && content::IsBlank(entry.scenePath))
          r.Fail("sceneReference", "a chapter's scene entry names its scene: {\"scene\": \"Assets/…/Name.scene\"}");
      },
      R"({"sceneReference": {"scene": "Assets/Minimal.scene"}})");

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
    // The inventory holds ids and finds each in the chapter: two items of one id would leave one
    // of them out of reach. Items may be referred to by id, so this waits for every reference.
    r.CheckLater([&chapter](const FieldReader::LaterFail& fail) {
      // Each pair is compared once, and the failure lands on the later item: with the ids key,
      // lamp, key it is items[2] that fails, naming items[0]. Null entries are skipped, since they
      // have no id to compare.
      for (std::size_t i = 0; i < chapter.items.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
          if (chapter.items[i] && chapter.items[j] && chapter.items[i]->id == chapter.items[j]->id)
            fail("items[" + std::to_string(i) + "]", "the item id `" + chapter.items[i]->id +
                                                         "` is used twice in this chapter (also by items[" +
                                                         std::to_string(j) + "])");
    });
  });

  registry.Record<Hint>("Hint", [](Hint& hint, FieldReader& r) {
    r.Read("chapter", hint.chapter);
    r.Read("previousHints", hint.previousHints);
    r.Read("title", hint.title);
    r.Read("hintText", hint.hintText);
    r.Read("hintImage", hint.hintImage);
    r.Read("activateRequirementIsSet", hint.activateRequirementIsSet);
    r.Read("activateRequirement", hint.activateRequirement);
    r.Read("deactivateRequirementIsSet", hint.deactivateRequirementIsSet);
    r.Read("deactivateRequirement", hint.deactivateRequirement);
    r.Read("alternativeDeactiveRequirementIsSet", hint.alternativeDeactiveRequirementIsSet);
    r.Read("alternativeDeactivateRequirement", hint.alternativeDeactivateRequirement);
    // A flag without its requirement would stop the pager when it opens; say so where it is written.
    r.CheckLater([&hint](const FieldReader::LaterFail& fail) {
      // Works in one direction only: a flag that is set demands its requirement, while a
      // requirement whose flag is false is accepted. The failure is placed on the requirement's
      // field, and the text names the flag that asks for it.
      const auto need = [&](bool isSet, const Requirement* requirement, const char* flag, const char* field) {
        if (isSet && !requirement)
          fail(field, std::string("`") + flag + "` is true, so the hint needs its `" + field + "`");
      };
      // The strings are the content names read above, so an author finds them in the file as
      // written; a renamed field has to be changed in both places.
      need(hint.activateRequirementIsSet, hint.activateRequirement, "activateRequirementIsSet", "activateRequirement");
      need(hint.deactivateRequirementIsSet, hint.deactivateRequirement, "deactivateRequirementIsSet",
           "deactivateRequirement");
      need(hint.alternativeDeactiveRequirementIsSet, hint.alternativeDeactivateRequirement,
           "alternativeDeactiveRequirementIsSet", "alternativeDeactivateRequirement");
      // Entries are compared with the hint's own address, so another hint with the same title is
      // no match. If the hint is its own second entry, previousHints[1] is reported.
      for (std::size_t i = 0; i < hint.previousHints.size(); ++i)
        if (hint.previousHints[i] == &hint)
          fail("previousHints[" + std::to_string(i) + "]", "a hint cannot wait for itself to be finished");
    });
  });

  registry.Record<StoryBundle>(
      "StoryBundle",
      [](StoryBundle& bundle, FieldReader& r) {
        // The field is demanded here, but whether it led to a catalogue can be told only once
        // references are resolved; the later check tests the pointer itself.
        r.Required("variables", bundle.variables);
        r.Read("chapters", bundle.chapters);
        // A move into one of its chapters starts the story variables from this catalogue.
        r.CheckLater([&bundle](const FieldReader::LaterFail& fail) {
          if (!bundle.variables) fail("variables", "a story bundle needs the catalogue of its story variables");
        });
      },
      R"({"variables": {"type": "AllLevelsVariables"}})");

  registry.Record<OtherGameMetadata>("OtherGameMetadata", [](OtherGameMetadata& game, FieldReader& r) {
    r.Read("isMainEntryGameToTheSeries", game.isMainEntryGameToTheSeries);
    // The accepted texts come from OrvoGamesSeriesNames, so a series missing from that table
    // cannot be written in content.
    r.ReadEnum("series", game.series, OrvoGamesSeriesNames());
    r.Read("promoImage", game.promoImage);
    r.Read("bundleId", game.bundleId);
    r.Read("kochavaAndroidId", game.kochavaAndroidId);
    r.Read("appleAppId", game.appleAppId);
    r.Read("kochavaAppleId", game.kochavaAppleId);
  });

  // What it shows is set at run time.
  registry.Component<StoryControllerView>("StoryControllerView");
  registry.Component<GameStateView>("GameStateView");
}

// Adds the story part to the GameSettings record through ExtendRecord without registering that
// record itself. The Chapter and StoryBundle records are registered separately, by
// RegisterSceneRecordTypes.
void RegisterStorySettingsFields(content::TypeRegistry& registry) {
  registry.ExtendRecord<GameSettings>([](GameSettings& s, content::FieldReader& r) {
    r.Read("chapters", s.chapters);
    r.Read("storyBundles", s.storyBundles);
    r.Read("currentGame", s.currentGame);
    r.Read("otherGames", s.otherGames);
  });
}

}  // namespace orvo
