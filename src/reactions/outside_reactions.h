#pragma once
// Reactions that hand work to other parts of the game and to the outside: hints on inventory items,
// music and sound tracks, achievements, analytics events, links and store pages. Each finishes at
// once.
#include <span>
#include <string>

#include "audio/track_request.h"
#include "content/enum_names.h"
#include "content/field_reader.h"
#include "content/record.h"
#include "framework/event_types.h"
#include "interaction/reaction.h"

namespace orvo {

class GameAction;

namespace content {
struct MusicTrack;
struct SFXObject;
}  // namespace content

class Item;
class OtherGameMetadata;

enum class TargetType { InventoryItem = 0, UIActionIcon = 1 };
std::span<const content::EnumName<TargetType>> TargetTypeNames();

class UIHintReaction final : public AReaction {
 public:
  TargetType targetType = TargetType::InventoryItem;
  bool show = false;
  bool hide = false;
  const Item* item = nullptr;
  // The action icon's action; none means every action icon.
  const GameAction* gameAction = nullptr;
  std::string hintText;  // a translation label

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // Shows, then hides, the hint of the item or of the action icons.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  bool IsNull() const { return hide; }
};

class MusicReaction final : public AReaction {
 public:
  bool unpause = false;
  bool pause = false;
  bool changeEdition = false;
  int editionIndex = 0;
  const content::MusicTrack* track = nullptr;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  // On the main music player, in this order: resume, pause, play the track (and resume), change
  // the playing track's edition.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

class TrackReaction final : public AReaction {
 public:
  bool unpause = false;
  bool pause = false;
  content::SFXObject* track = nullptr;
  float length = 0;
  bool fadeIn = false;
  bool fadeOut = false;
  float pitch = 1;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  bool CanRunInEditor() const override { return true; }
  // On the sound-effects manager: resume, pause, then play the track for Length() on the
  // interactable's timer under the kind of the active playable scene (without one: the warning
  // "Music will not play, because no active playable scene was found. Continuing.").
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  TrackRequest Request() const { return {track, length, fadeIn, fadeOut, pitch}; }
};

// An achievement of the game as the stores know it.
struct Achievement final : content::Record {
  std::string achievementName;
  std::string googlePlayID;
};

class AchievementReaction final : public AReaction {
 public:
  const Achievement* achievement = nullptr;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // Reports progress 100 through Play Games while a player is signed in there.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

class AnalyticsReaction final : public AReaction {
 public:
  AnalyticsEventType eventType = AnalyticsEventType::TutorialScreenView;
  std::string optionalAnalyticsDetails;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // Raises AddToAnalytics with the name of the interactable's scene.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

class OpenLinkReaction final : public AReaction {
 public:
  std::string linkToOpen;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  // Opens the link through the application (http and https only) and then dispatches
  // "USER_OPENED_LINK"; a link the application refuses is not announced.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

class RateGameReaction final : public AReaction {
 public:
  bool currentGame = false;
  const OtherGameMetadata* WhichGame = nullptr;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  // Opens the store page of the settings' current game, or of WhichGame, for the platform the
  // game runs on; platforms other than iOS and Android fail the run.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

}  // namespace orvo
