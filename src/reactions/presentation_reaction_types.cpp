/*
 * Registers, under their content names, the loaders for the camera, message board, terminal, hint,
 * audio, achievement, analytics, link and rating records. Each reaction's lambda first lets
 * ReadReaction take the base fields, then reads its own, and then tests combinations, since those
 * tests depend on values just read. Combinations that cannot work are reported while content
 * loads, before the reaction gets to run. Where a loader's checks would turn down a record with no
 * fields, the registration also passes a small JSON object that satisfies them.
 */
#include "reactions/presentation_reaction_types.h"

#include "content/audio_records.h"
#include "content/camera2d_types.h"
#include "content/field_reader.h"
#include "content/type_registry.h"
#include "frontend/game_action.h"
#include "dialogue/message_board_view.h"
#include "dialogue/terminal_view.h"
#include "framework/event_types.h"
#include "inventory/item.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/camera.h"
#include "platform/engine/transform.h"
#include "player/camera_pivot_point.h"
#include "reactions/camera_reactions.h"
#include "reactions/device_reactions.h"
#include "reactions/outside_reactions.h"
#include "reactions/reaction_types.h"
#include "scenes/chapter.h"

namespace orvo {

using content::FieldReader;

void RegisterPresentationReactionTypes(content::TypeRegistry& registry) {
  registry.Record<CameraReaction>("CameraReaction", [](CameraReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("changeTarget", c.changeTarget);
    r.Read("shake", c.shake);
    r.Read("shakeResource", c.shakeResource);
    r.Read("moveInstantlyToTargetPosition", c.moveInstantlyToTargetPosition);
    r.Read("horizontalFollowSmoothness", c.horizontalFollowSmoothness);
    r.Read("verticalFollowSmoothness", c.verticalFollowSmoothness);
    r.Read("targetOffsetX", c.targetOffsetX);
    r.Read("targetOffsetY", c.targetOffsetY);
    r.Read("newTarget", c.newTarget);
    r.Read("ChangeCameraIfNotMain", c.ChangeCameraIfNotMain);
    // Only a change of target needs the field: with `changeTarget` false a missing `newTarget` is
    // accepted.
    if (c.changeTarget && !r.Has("newTarget")) r.Fail("newTarget", "a change of target needs the new target");
    // Fails only when the preset is neither set on the reaction nor present in the content; either
    // one is enough.
    if (c.shake && !c.shakeResource && !r.Has("shakeResource")) r.Fail("shakeResource", "a shake needs its preset");
  });
  registry.Record<CameraV2Reaction>("CameraV2Reaction", [](CameraV2Reaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.ReadEnum("whatToDo", c.whatToDo, CameraWhatToDoNames());
    r.Read("cameraPoint", c.cameraPoint);
    r.Read("influenceTrigger", c.influenceTrigger);
    r.Read("newTriggerFocusPoint", c.newTriggerFocusPoint);
    r.ReadEnum("easeType", c.easeType, EaseTypeNames());
    r.Read("time", c.time);
    // The bound itself is allowed: a time of 0 passes and -0.5 does not.
    r.ExpectAtLeast("time", c.time, 0.0f, "a camera move's time");
    r.Read("zoom", c.zoom);
    r.Read("waitTillFinish", c.waitTillFinish);
    r.Read("onMoveFinishedStopCinematics", c.onMoveFinishedStopCinematics);
    // Tied to Move alone, which is why the JSON below can use StopCinematics and leave the point
    // out.
    if (c.whatToDo == CameraWhatToDo::Move && !r.Has("cameraPoint"))
      r.Fail("cameraPoint", "a camera move needs the point it moves to");
  }, R"({"whatToDo": "StopCinematics"})");
  registry.Record<MessageBoardReaction>("MessageBoardReaction", [](MessageBoardReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("textToSend", c.textToSend);
    r.Read("clear", c.clear);
    r.Read("submit", c.submit);
    r.Read("append", c.append);
    r.Read("set", c.set);
    r.Read("disable", c.disable);
    r.Read("enable", c.enable);
    r.Read("receiver", c.receiver);
    // Tested whichever action flags are set, and raised as a warning where the camera checks above
    // use Fail.
    if (!r.Has("receiver")) r.Warn("receiver", "a message-board reaction without its board fails when it runs");
  });
  registry.Record<TerminalReaction>("TerminalReaction", [](TerminalReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("terminal", c.terminal);
    if (!r.Has("terminal")) r.Warn("terminal", "a terminal reaction without its terminal fails when it runs");
    r.Read("setInput", c.setInput);
    r.Read("changeScreen", c.changeScreen);
    r.ReadEnum("input", c.input, InputNames());
    r.Read("screen", c.screen);
    // The screen matters only when `changeScreen` is set; a reaction that just sets the input may
    // leave it out.
    if (c.changeScreen && !r.Has("screen")) r.Fail("screen", "a change of screen needs the screen");
  });
  registry.Record<UIHintReaction>("UIHintReaction", [](UIHintReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.ReadEnum("targetType", c.targetType, TargetTypeNames());
    r.Read("show", c.show);
    r.Read("hide", c.hide);
    r.Read("item", c.item);
    r.Read("gameAction", c.gameAction);
    r.Read("hintText", c.hintText);
    // Catches at load what UIHintReaction::ImmediateReaction would throw for at run time.
    // InventoryItem is the default target, so a record that names neither target nor item fails
    // here; the JSON below picks the action icon to get by without an item. `gameAction` has no
    // check because leaving it out means every icon.
    if (c.targetType == TargetType::InventoryItem && !r.Has("item"))
      r.Fail("item", "a hint on an inventory item needs the item");
  }, R"({"targetType": "UIActionIcon"})");
  registry.Record<MusicReaction>("MusicReaction", [](MusicReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("unpause", c.unpause);
    r.Read("pause", c.pause);
    r.Read("changeEdition", c.changeEdition);
    r.Read("editionIndex", c.editionIndex);
    // May be left out: a reaction that only pauses or resumes has no track, and the run then skips
    // Play.
    r.Read("track", c.track);
  });
  registry.Record<TrackReaction>("TrackReaction", [](TrackReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("unpause", c.unpause);
    r.Read("pause", c.pause);
    r.Read("track", c.track);
    r.Read("length", c.length);
    r.Read("fadeIn", c.fadeIn);
    r.Read("fadeOut", c.fadeOut);
    r.Read("pitch", c.pitch);
    // Written as a negated comparison so that NaN fails too, which `pitch <= 0` would let through.
    // 0 and -1 fail, 0.5 passes.
    if (!(c.pitch > 0)) r.Fail("pitch", "a pitch is more than 0");
  });
  // A plain record and not a reaction, so ReadReaction is not called; AchievementReaction points
  // to it.
  registry.Record<Achievement>("Achievement", [](Achievement& c, FieldReader& r) {
    r.Read("achievementName", c.achievementName);
    r.Read("googlePlayID", c.googlePlayID);
  });
  registry.Record<AchievementReaction>("AchievementReaction", [](AchievementReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    // Without an achievement the run only logs the sign-in state and finishes.
    r.Read("achievement", c.achievement);
  });
  registry.Record<AnalyticsReaction>("AnalyticsReaction", [](AnalyticsReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.ReadEnum("eventType", c.eventType, AnalyticsEventTypeNames());
    r.Read("optionalAnalyticsDetails", c.optionalAnalyticsDetails);
  });
  registry.Record<OpenLinkReaction>("OpenLinkReaction", [](OpenLinkReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    // The link is the reaction's whole input, so it is required here, and the JSON below has to
    // supply one.
    r.Required("linkToOpen", c.linkToOpen);
  }, R"({"linkToOpen": "https://example.org/"})");
  registry.Record<RateGameReaction>("RateGameReaction", [](RateGameReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("currentGame", c.currentGame);
    // Not used when `currentGame` is set, so it is not required here; a run that ends up with no
    // game throws.
    r.Read("WhichGame", c.WhichGame);
  });
}

}  // namespace orvo
