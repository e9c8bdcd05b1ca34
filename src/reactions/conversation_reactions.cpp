/*
 * Plays conversations and speech bubbles and registers how both reactions are read from content. A
 * conversation is handed to the current ConversationManagerView, whose promise becomes the
 * reaction's own, while a bubble is translated, printed and finished at once. The lines of a
 * conversation are plain pointers, owned elsewhere until InitializeAndInstantiate swaps them for
 * copies that the reaction keeps itself.
 */
#include "reactions/conversation_reactions.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "dialogue/conversation_manager_view.h"
#include "dialogue/conversation_window.h"
#include "framework/exceptions.h"
#include "interaction/interactable.h"
#include "interaction/operation.h"
#include "platform/log/log.h"
#include "reactions/reaction_types.h"
#include "services/dialog_service.h"
#include "services/translation_service.h"

namespace orvo {

ConversationReaction::ConversationReaction() = default;

// Defined here because destroying `copies_` needs the full ConversationWindow, which the header
// only declares.
ConversationReaction::~ConversationReaction() = default;

Promise<void> ConversationReaction::ImmediateReaction(IInteractable& interactable,
                                                      const std::string& collectionDescription) {
  ConversationManagerView* manager = ConversationManagerView::current();
  if (!manager)
    throw GameLogicException("ConversationReaction on `" + SceneObjectPath(&interactable) +
                             "` has no conversation manager to play on: the game has no ConversationManagerView.");
  // On this path FinishReaction is not called: the run is over when the manager's promise is.
  if (!manager->IsConversationCurrentlyShowing())
    return manager->PlayConversation(conversationWindows, revertCameraToPlayerOnFinish, collectionDescription);
  log::Warning("Previous conversation wasn't ended, we will not create a new one for `" + collectionDescription +
               "`. Continuing other reactions.");
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void ConversationReaction::InitializeAndInstantiate() {
  revertCameraToPlayerOnFinish = true;
  std::vector<std::unique_ptr<ConversationWindow>> copies;
  // Taken by reference, so the assignment below rewrites the slot itself. Null slots stay where
  // they are: for lines A, null, B the list becomes A's copy, null, B's copy, and two copies are
  // owned.
  for (ConversationWindow*& window : conversationWindows) {
    if (!window) continue;
    copies.push_back(window->Copy());
    window = copies.back().get();
  }
  // The old copies are released only now, after the loop. On a second call the slots point into
  // them, so replacing them earlier would leave Copy reading destroyed windows.
  copies_ = std::move(copies);
}

std::vector<ITranslatableElement*> ConversationReaction::translatableElements() {
  std::vector<ITranslatableElement*> elements;
  for (ConversationWindow* window : conversationWindows)
    if (window) elements.push_back(window);
  return elements;
}

Promise<void> DialogReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  IDialogService* dialog = interactable.DialogService();
  ITranslationService* translation = interactable.TranslationService();
  // Both services are checked before anything is printed, so a run without one of them shows
  // nothing.
  if (!dialog || !translation)
    throw GameLogicException("DialogReaction on `" + SceneObjectPath(&interactable) +
                             "` needs the dialog and translation services, which are not bound.");
  dialog->Print(translation->Translate(dialogText));
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void RegisterConversationReactionTypes(content::TypeRegistry& registry) {
  using content::FieldReader;
  registry.Record<ConversationReaction>("ConversationReaction", [](ConversationReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Read("enclosingSceneObject", reaction.enclosingSceneObject);
    r.Read("enclosingOperation", reaction.enclosingOperation);
    // Fills only the plain pointers; `copies_` is not read, so lines that come from content are
    // not owned by the reaction.
    r.Read("conversationWindows", reaction.conversationWindows);
    r.Read("revertCameraToPlayerOnFinish", reaction.revertCameraToPlayerOnFinish);
  });
  registry.Record<DialogReaction>("DialogReaction", [](DialogReaction& reaction, FieldReader& r) {
    ReadReaction(reaction, r);
    r.Read("dialogText", reaction.dialogText);
  });
}

}  // namespace orvo
