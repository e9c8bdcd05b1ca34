/*
 * Registers the conversation records and components with the content registry, together with the
 * functions that fill them from authored data. Most readers only copy fields by name. Two go
 * further: the character's reader leaves a check to run later against its skeleton, and the line's
 * reader limits the delay. Enum fields are read through name tables kept beside the enums.
 */
#include "dialogue/dialogue_types.h"

#include <string>

#include "content/audio_records.h"
#include "content/field_reader.h"
#include "content/skeletal_types.h"
#include "content/type_registry.h"
#include "dialogue/character.h"
#include "dialogue/conversation_background_view.h"
#include "dialogue/conversation_manager_view.h"
#include "dialogue/conversation_window.h"
#include "dialogue/conversation_window_view.h"
#include "dialogue/dialog_controller.h"
#include "dialogue/respect_layout_rect.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/skeletal/skeleton_components.h"

namespace orvo {

namespace {

using content::FieldReader;

void ReadCharacter(Character& c, FieldReader& r) {
  r.ReadEnum("characterAvatarType", c.characterAvatarType, CharacterAvatarTypeNames());
  content::AssetPath sprite;
  // The reader fills an AssetPath; the character itself keeps only the path string.
  r.Read("sprite", sprite);
  c.sprite = sprite.path;
  r.Read("skeletalAnimationData", c.skeletalAnimationData);
  r.Read("selectedAnimation", c.selectedAnimation);
  r.Read("characterName", c.characterName);
  r.Read("flipHorizontally", c.flipHorizontally);
  r.Read("listOfAnimations", c.listOfAnimations);
  r.Read("selectedAnimationKey", c.selectedAnimationKey);
  // The avatar starts with this animation: one the skeleton lacks would fail the conversation.
  r.CheckLater([&c](const FieldReader::LaterFail& fail) {
    // This waits because the skeleton is another record, which may not be filled yet while the
    // character is being read. The character is captured by reference, so it must still be at the
    // same address when the check runs.
    const content::SkeletonDataRecord* data = c.skeletalAnimationData;
    // A character without a skeleton, or without a chosen animation, passes. If the skeleton has
    // `idle` and `talk`, then `talk` passes and `wave` fails with a message that lists the two.
    // Only selectedAnimation is checked, not listOfAnimations or selectedAnimationKey.
    if (data && !c.selectedAnimation.empty() && !data->data.FindAnimation(c.selectedAnimation))
      fail("selectedAnimation", "the skeleton `" + data->data.name + "` has no animation `" + c.selectedAnimation +
                                    "`; its animations are " + data->data.AnimationNames());
  });
}

void ReadConversationWindow(ConversationWindow& c, FieldReader& r) {
  r.Read("conversationText", c.conversationText);
  r.Read("character", c.character);
  r.Read("cameraPos", c.cameraPos);
  r.Read("delay", c.delay);
  // Zero is valid and is also the field's default; only a negative delay is reported.
  r.ExpectAtLeast("delay", c.delay, 0.0f, "a delay");
  r.Read("voiceOver", c.voiceOver);
  r.Read("stopVoiceOnClose", c.stopVoiceOnClose);
  r.ReadEnum("position", c.position, ConversationWindow::PositionNames());
  r.ReadEnum("avatarPosition", c.avatarPosition, ConversationWindow::AvatarPositionNames());
}

void ReadConversationWindowView(ConversationWindowView& c, FieldReader& r) {
  r.Read("characterSprite", c.characterSprite);
  // Uses the same name table as the character's characterAvatarType, so both fields accept the
  // same words.
  r.ReadEnum("avatarType", c.avatarType, CharacterAvatarTypeNames());
  r.Read("clickCatchPanel", c.clickCatchPanel);
  r.Read("clickCatcher", c.clickCatcher);
  r.Read("skeletonGraphic", c.skeletonGraphic);
  r.Read("conversationContainer", c.conversationContainer);
  r.Read("conversationBox", c.conversationBox);
  r.Read("bottomPosition", c.bottomPosition);
  // A window without a text or a box is not reported here: the view's Validate does that, naming
  // the object's path.
  r.Read("text", c.text);
}

void ReadConversationManagerView(ConversationManagerView& c, FieldReader& r) {
  r.Read("conversationWindowTemplate", c.conversationWindowTemplate);
  r.Read("conversationWindowLargeTemplate", c.conversationWindowLargeTemplate);
  r.Read("conversationNextScreenSound", c.conversationNextScreenSound);
  r.Read("cameraComponent", c.cameraComponent);
}

}  // namespace

// The quoted names are what authored content uses, so changing one breaks the content that
// mentions it. Components registered without a reader take no fields.
void RegisterDialogueTypes(content::TypeRegistry& registry) {
  registry.Record<Character>("Character", ReadCharacter);
  registry.Record<ConversationWindow>("ConversationWindow", ReadConversationWindow);
  registry.Component<ConversationWindowView>("ConversationWindowView", ReadConversationWindowView);
  registry.Component<ConversationWindowOnClick>("ConversationWindowOnClick");
  registry.Component<ConversationManagerView>("ConversationManagerView", ReadConversationManagerView);
  registry.Component<ConversationBackgroundView>("ConversationBackgroundView");
  registry.Component<DialogController>("DialogController");
  registry.Component<RespectLayoutRect>("RespectLayoutRect", [](RespectLayoutRect& c, FieldReader& r) {
    r.Read("skeletonGraphic", c.skeletonGraphic);
  });
}

}  // namespace orvo
