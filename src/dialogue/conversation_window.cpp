/*
 * Gives the window's two layout enums their content names, used both to read authored values and
 * to word error messages, and duplicates a line of conversation.
 */
#include "dialogue/conversation_window.h"

namespace orvo {

namespace {

using Position = ConversationWindow::Position;
using AvatarPosition = ConversationWindow::AvatarPosition;

constexpr content::EnumName<Position> kPositionNames[] = {
    {"SmallTop", Position::SmallTop},
    {"SmallBottom", Position::SmallBottom},
    {"LargeBottom", Position::LargeBottom},
};
constexpr content::EnumName<AvatarPosition> kAvatarPositionNames[] = {
    {"Left", AvatarPosition::Left},
    {"Right", AvatarPosition::Right},
};

}  // namespace

std::span<const content::EnumName<Position>> ConversationWindow::PositionNames() { return kPositionNames; }

std::span<const content::EnumName<AvatarPosition>> ConversationWindow::AvatarPositionNames() {
  return kAvatarPositionNames;
}

std::unique_ptr<ConversationWindow> ConversationWindow::Copy() const {
  // The copy starts with default fields, so a field added to the class must be added here too, or
  // copies silently lose it. The character and voiceOver pointers are copied as they are: both
  // lines then refer to the same records.
  auto copy = std::make_unique<ConversationWindow>();
  copy->conversationText = conversationText;
  copy->character = character;
  copy->cameraPos = cameraPos;
  copy->delay = delay;
  copy->voiceOver = voiceOver;
  copy->stopVoiceOnClose = stopVoiceOnClose;
  copy->position = position;
  copy->avatarPosition = avatarPosition;
  return copy;
}

}  // namespace orvo
