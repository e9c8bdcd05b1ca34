#pragma once
// One authored line of a conversation: its text (a translation label), who says it, and what
// goes with its first page: a camera move to a point of the scene, a wait, a voice-over (stopped
// when a page of the line closes, unless told otherwise); and how its window looks.
#include <memory>
#include <span>
#include <string>

#include "content/enum_names.h"
#include "content/record.h"
#include "platform/engine/handle.h"
#include "services/translatable_element.h"

namespace orvo {

namespace content {
struct SFXObject;
}  // namespace content
namespace engine {
class Transform;
}  // namespace engine

class Character;

class ConversationWindow final : public content::Record, public ITranslatableElement {
 public:
  enum class Position { SmallTop = 0, SmallBottom = 1, LargeBottom = 2 };
  enum class AvatarPosition { Left = 0, Right = 1 };
  static std::span<const content::EnumName<Position>> PositionNames();
  static std::span<const content::EnumName<AvatarPosition>> AvatarPositionNames();

  std::string conversationText;
  const Character* character = nullptr;
  // Empty: the camera stays.
  engine::Handle<engine::Transform> cameraPos;
  float delay = 0;
  const content::SFXObject* voiceOver = nullptr;
  bool stopVoiceOnClose = true;
  Position position = Position::SmallTop;
  AvatarPosition avatarPosition = AvatarPosition::Left;

  // The label is the line's text; a line always has one.
  std::string Label() const override { return conversationText; }
  void SetLabel(std::string label) override { conversationText = std::move(label); }
  bool IsNull() const override { return false; }

  // A copy of the fields (records themselves are never copied: a copy is a new record).
  std::unique_ptr<ConversationWindow> Copy() const;
};

}  // namespace orvo
