#pragma once
// The reactions that hand the floor to a character: a conversation, whose run the collection
// waits for until its last page is closed, and a one-off speech bubble, which it does not wait
// for.
//
// ConversationReaction: when the conversation manager runs no conversation, plays its lines
// (`conversationWindows`), returning the camera to the player afterwards when
// `revertCameraToPlayerOnFinish`; otherwise warns "Previous conversation wasn't ended, we will not
// create a new one for `<description>`. Continuing other reactions." and finishes at once.
// DialogReaction: prints the translation of `dialogText` through the interactable's dialog
// service.
#include <memory>
#include <string>
#include <vector>

#include "interaction/reaction.h"
#include "platform/engine/handle.h"
#include "services/translatable_element.h"

namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

class ConversationWindow;
class Operation;

class ConversationReaction : public AReaction, public ITranslateMe {
 public:
  // Authoring: where the reaction is written.
  engine::Handle<engine::GameObject> enclosingSceneObject;
  const Operation* enclosingOperation = nullptr;
  std::vector<ConversationWindow*> conversationWindows;
  bool revertCameraToPlayerOnFinish = false;

  ConversationReaction();
  ~ConversationReaction() override;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // Throws GameLogicException when the game has no conversation manager.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  // Authoring, as a new reaction is made: the camera returns to the player, and the lines are the
  // reaction's own copies, so that nothing done to them reaches the lines they came from.
  void InitializeAndInstantiate() override;

  std::string Name() const override { return AReaction::Name(); }
  std::vector<ITranslatableElement*> translatableElements() override;

 private:
  std::vector<std::unique_ptr<ConversationWindow>> copies_;
};

class DialogReaction : public AReaction, public ITranslatableElement {
 public:
  std::string dialogText;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  // Throws GameLogicException when the interactable has no dialog or translation service.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;

  std::string Label() const override { return dialogText; }
  void SetLabel(std::string label) override { dialogText = std::move(label); }
  bool IsNull() const override { return false; }
};

// "ConversationReaction" and "DialogReaction".
void RegisterConversationReactionTypes(content::TypeRegistry& registry);

}  // namespace orvo
