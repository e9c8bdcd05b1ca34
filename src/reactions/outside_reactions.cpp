/*
 * Each reaction here finds its target when it runs, hands over the work its flags ask for and ends
 * in FinishReaction, without waiting for a track to end or a report to be answered. Targets come
 * from the reaction's own events or the current ones, from shared instances such as the music
 * player, and from the services of the interactable. A missing music player or sign-in is logged
 * and the reaction still finishes, while a missing item, game or needed scene object throws
 * GameLogicException and FinishReaction is not reached.
 */
#include "reactions/outside_reactions.h"

#include "audio/sfx_manager_orvo.h"
#include "content/audio_records.h"
#include "framework/event_data.h"
#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "interaction/interactable.h"
#include "inventory/item.h"
#include "platform/audio/music_player.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/online/play_games.h"
#include "scenes/chapter.h"
#include "scenes/scene_controller.h"
#include "services/timer_service.h"
#include "services/translation_service.h"

namespace orvo {

namespace {

// ReadEnum gets this table through TargetTypeNames, so a new target type needs a row here before
// content can name it. The array has static storage, which keeps the returned span valid.
constexpr content::EnumName<TargetType> kTargetTypeNames[] = {
    {"InventoryItem", TargetType::InventoryItem},
    {"UIActionIcon", TargetType::UIActionIcon},
};

// Events set on the reaction itself win; the current ones are looked up only when it has none.
GameEvents& EventsOf(const AReaction& reaction) {
  return reaction.gameEvents ? *reaction.gameEvents : GameEvents::current();
}

// The engine is reached through the scene object, so an interactable without one cannot open
// links. `what` only opens the error message.
engine::Application& ApplicationOf(IInteractable& interactable, const std::string& what) {
  engine::GameObject* object = interactable.SceneObject();
  if (!object) throw GameLogicException(what + " needs a scene object to reach the application from.");
  return object->engine().application();
}

const char* Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

std::span<const content::EnumName<TargetType>> TargetTypeNames() { return kTargetTypeNames; }

Promise<void> UIHintReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  GameEvents& events = EventsOf(*this);
  if (targetType == TargetType::UIActionIcon) {
    if (show) {
      ITranslationService* translation = interactable.TranslationService();
      // Without a translation service the label itself is shown: "hint_door" appears as
      // "hint_door".
      events.ActionIconHintShowEvent(gameAction, translation ? translation->Translate(hintText).ToString() : hintText);
    }
    // The two flags are independent. With both set the show event goes out first and the hide
    // event last.
    if (hide) events.ActionIconHintHideEvent(gameAction);
    return FinishReaction(&interactable, collectionDescription, 0, {});
  }
  // Tested before the flags, so a reaction with neither `show` nor `hide` still throws when it has
  // no item.
  if (!item) throw GameLogicException("UIHintReaction on `" + SceneObjectPath(&interactable) + "` names no `item`.");
  if (show) {
    ITranslationService* translation = interactable.TranslationService();
    events.ItemHintShowEvent(*item, translation ? translation->Translate(hintText).ToString() : hintText);
  }
  if (hide) events.ItemHintHideEvent(*item);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

Promise<void> MusicReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  audio::MusicPlayer* player = audio::MusicPlayer::Main();
  if (!player) {
    log::Warning("MusicReaction on `" + SceneObjectPath(&interactable) + "`: there is no music player.");
    return FinishReaction(&interactable, collectionDescription, 0, {});
  }
  // With `unpause` and `pause` both set the pause comes last and holds, unless a track is set too,
  // since that branch resumes the player.
  if (unpause) player->UnPause();
  if (pause) player->Pause();
  if (track) {
    player->Play(track->track);
    // Resumes after Play so that a pause from earlier, or from the flag above, does not hold back
    // the new track.
    player->UnPause();
  }
  // Comes after Play, so with a track set the edition is changed on that track and not on the one
  // before it.
  if (changeEdition) player->ChangeEdition(editionIndex);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

Promise<void> TrackReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  SFXManagerOrvo& manager = SFXManagerOrvo::Main();
  if (unpause) manager.UnPause();
  if (pause) manager.Pause();
  if (track) {
    // Stays empty both when there is no scene controller and when the controller throws because no
    // playable scene is active; the test below treats the two alike.
    std::optional<SceneType> kind;
    if (const ISceneController* scenes = interactable.SceneControllerView()) {
      try {
        kind = scenes->GetCurrentlyActivePlayableSceneType();
      } catch (const NoActivePlayableScenesException&) {
      }
    }
    ITimerService* timer = interactable.TimerService();
    // Play needs the scene type and the timer. Lacking either, the track is skipped, but the
    // reaction still finishes.
    if (!kind || !timer)
      log::Warning("Music will not play, because no active playable scene was found. Continuing.");
    else
      manager.Play(Request(), *timer, *kind, 0);
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

Promise<void> AchievementReaction::ImmediateReaction(IInteractable& interactable,
                                                     const std::string& collectionDescription) {
  const std::shared_ptr<online::PlayGames> playGames = online::PlayGames::installed();
  // False when Play Games is not installed, which is also what keeps the null pointer from being
  // used below.
  const bool signedIn = playGames && playGames->IsAuthenticated();
  // The social platform of the game is Play Games once it is activated: both ask the same player.
  log::Info(std::string("Achievement reaction, play games is authenticated? ") + Flag(signedIn) +
                   ", social is authenticated? " + Flag(signedIn));
  if (signedIn && achievement) {
    // The callback captures its own copy of the id, so it needs neither the record nor this call's
    // locals when the answer comes.
    const std::string id = achievement->googlePlayID;
    playGames->ReportProgress(id, 100.0, [id](bool success) {
      log::Info("Achievement " + id + " reported progress 100.0f with response " + Flag(success) + ".");
    });
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

Promise<void> AnalyticsReaction::ImmediateReaction(IInteractable& interactable,
                                                   const std::string& collectionDescription) {
  EventsOf(*this).AddToAnalyticsEvent(eventType, interactable.SceneName(), optionalAnalyticsDetails);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

Promise<void> OpenLinkReaction::ImmediateReaction(IInteractable& interactable,
                                                  const std::string& collectionDescription) {
  const bool opened = ApplicationOf(interactable, "OpenLinkReaction").OpenURL(linkToOpen);
  if (opened) {
    if (mediation::Dispatcher* dispatcher = interactable.Dispatcher()) {
      const engine::GameObject* object = interactable.SceneObject();
      UserOpenedLinkEventData data;
      // Scene "Hall", object path "Room/Sign" and description "Click" give
      // "`Hall`-`Room/Sign`-`Click`".
      data.context = "`" + interactable.SceneName() + "`-`" + (object ? object->Path() : "") + "`-`" +
                     collectionDescription + "`";
      dispatcher->Dispatch(FrameworkEvents::USER_OPENED_LINK, data);
    }
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

Promise<void> RateGameReaction::ImmediateReaction(IInteractable& interactable,
                                                  const std::string& collectionDescription) {
  const OtherGameMetadata* game = WhichGame;
  // `currentGame` overrides WhichGame completely: if the settings are missing or name no game, the
  // run throws and does not fall back to WhichGame.
  if (currentGame) {
    const GameSettings* settings = GameSettings::Instance();
    game = settings ? settings->currentGame : nullptr;
  }
  if (!game)
    throw GameLogicException("RateGameReaction on `" + SceneObjectPath(&interactable) + "` has no game to rate.");
  engine::Application& application = ApplicationOf(interactable, "RateGameReaction");
  application.OpenURL(game->StoreUrl(application.platform()));
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

}  // namespace orvo
