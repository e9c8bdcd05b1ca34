/*
 * Adapts a conversation window to the line it shows and ties it to game-wide events. The two
 * layout setters change only what differs from the template and return at once for the values that
 * match it, so neither undoes an earlier call. The view subscribes to pause, resume and exit in
 * Awake and lets go in OnDestroy. A second component turns button clicks into one game event and
 * keeps each listener's id so that it can take it off again.
 */
#include "dialogue/conversation_window_view.h"

#include <stdexcept>
#include <string>

#include "framework/game_events.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"

namespace orvo {

namespace {

// Half a turn about the vertical axis, which turns the window's layout for the right side.
constexpr engine::Quaternion kHalfTurn{0, 1, 0, 0};

}  // namespace

ConversationWindowView::ConversationWindowView(engine::GameObject& owner) : Component(owner) {}

ConversationWindowView::~ConversationWindowView() = default;

void ConversationWindowView::Awake() {
  GameEvents& events = GameEvents::current();
  // Pausing deactivates the object but leaves the subscriptions in place until OnDestroy; the
  // resume handler depends on that to show the window again.
  subscriptions_.Subscribe(events.GamePaused, [this] { gameObject().SetActive(false); });
  subscriptions_.Subscribe(events.ResumeGameFromPause, [this] { gameObject().SetActive(true); });
  subscriptions_.Subscribe(events.ExitToMenuPressed, [this] { gameObject().Destroy(); });
}

void ConversationWindowView::OnDestroy() { subscriptions_.RemoveAll(); }

void ConversationWindowView::SetImagesEnabled(const engine::Handle<engine::GameObject>& object, bool enabled) {
  const engine::GameObject* o = object.Get();
  if (!o) return;
  for (engine::Image* image : o->GetComponents<engine::Image>()) image->SetEnabled(enabled);
  for (engine::Button* button : o->GetComponents<engine::Button>()) button->SetEnabled(enabled);
}

void ConversationWindowView::SetPosition(ConversationWindow::Position style) {
  using Position = ConversationWindow::Position;
  // Every named value returns from inside the switch, so only a value outside the enum reaches the
  // throw below.
  switch (style) {
    case Position::SmallTop:
    case Position::LargeBottom:
      return;
    case Position::SmallBottom: {
      engine::GameObject* container = conversationContainer.Get();
      const engine::GameObject* bottom = bottomPosition.Get();
      if (!container || !bottom) return;
      // This is a local position: the container lands on the marker only if both are placed
      // relative to the same parent frame.
      container->transform().SetLocalPosition(bottom->transform().localPosition());
      const engine::Image* from = bottom->GetComponent<engine::Image>();
      // The size is taken over only when both objects have an image; the move above stands either
      // way.
      if (engine::Image* to = container->GetComponent<engine::Image>(); from && to) to->size = from->size;
      return;
    }
  }
  throw std::invalid_argument("Unhandled position: " +
                              content::EnumText(ConversationWindow::PositionNames(), style));
}

void ConversationWindowView::SetAvatarPosition(ConversationWindow::AvatarPosition avatarPosition) {
  using AvatarPosition = ConversationWindow::AvatarPosition;
  switch (avatarPosition) {
    case AvatarPosition::Left:
      return;
    case AvatarPosition::Right: {
      engine::GameObject* container = conversationContainer.Get();
      if (container) {
        // The label lies below the container, so its own half turn adds to the container's: 180 +
        // 180 = 360 degrees, and the text faces the reader while the layout around it stays
        // mirrored. Rotations are set, not added, so a second call with Right changes nothing.
        container->transform().SetLocalRotation(kHalfTurn);
        if (engine::RichText* label = container->GetComponentInChildren<engine::RichText>(true))
          label->transform().SetLocalRotation(kHalfTurn);
      }
      if (engine::GameObject* box = conversationBox.Get()) box->transform().SetLocalRotation(kHalfTurn);
      return;
    }
  }
  throw std::invalid_argument("Unhandled avatarPosition: " +
                              content::EnumText(ConversationWindow::AvatarPositionNames(), avatarPosition));
}

void ConversationWindowView::Validate() {
  // The catchers are switched on before the checks, so they stay on even when a check throws.
  SetImagesEnabled(clickCatchPanel, true);
  SetImagesEnabled(clickCatcher, true);
  if (!text) throw std::invalid_argument("`" + gameObject().Path() + "` ConversationWindowView: text is null");
  if (!conversationBox)
    throw std::invalid_argument("`" + gameObject().Path() + "` ConversationWindowView: conversationBox is null");
}

ConversationWindowOnClick::ConversationWindowOnClick(engine::GameObject& owner) : Component(owner) {}

ConversationWindowOnClick::~ConversationWindowOnClick() = default;

void ConversationWindowOnClick::Awake() {
  // The buttons are collected once, here; one added to the window later raises no event.
  for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true))
    clicks_.push_back({engine::Handle<engine::Button>(button),
                       button->onClick.Add([] { GameEvents::current().ConversationWindowClickedEvent(); })});
}

void ConversationWindowOnClick::OnDestroy() {
  // The buttons may go first, with the rest of the window.
  for (const Click& click : clicks_)
    if (engine::Button* button = click.button.Get()) button->onClick.Remove(click.id);
  clicks_.clear();
}

}  // namespace orvo
