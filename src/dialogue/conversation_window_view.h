#pragma once
// A conversation window, as its template lays it out: the avatar (a picture or a skeletal
// graphic), the images that catch the clicks meant for the scene, the frame and the text box, and
// the rich-text label of the page. The manager fills it and shows it; the window itself only
// keeps out of the way of the pause screen (hidden while the game is paused, gone when the player
// leaves for the menu).
//
// In this engine an image catches no press by itself: a click catcher's object carries a Button
// (usually over the whole screen) beside its image, and the window's ConversationWindowOnClick
// listens to it. Switching a catcher's image switches its button with it.
#include <string_view>
#include <vector>

#include "dialogue/character.h"
#include "dialogue/conversation_window.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/mediation/subscription_set.h"

namespace orvo {

namespace engine {
class Button;
class Image;
class RichText;
}  // namespace engine
namespace skeletal {
class SkeletonGraphic;
}  // namespace skeletal

class ConversationWindowView final : public engine::Component {
 public:
  explicit ConversationWindowView(engine::GameObject& owner);
  ~ConversationWindowView() override;
  std::string_view TypeName() const override { return "ConversationWindowView"; }

  engine::Handle<engine::Image> characterSprite;
  CharacterAvatarType avatarType = CharacterAvatarType::Image;
  engine::Handle<engine::GameObject> clickCatchPanel;
  engine::Handle<engine::GameObject> clickCatcher;
  // May be absent (a window for pictures only).
  engine::Handle<skeletal::SkeletonGraphic> skeletonGraphic;
  engine::Handle<engine::GameObject> conversationContainer;
  engine::Handle<engine::GameObject> conversationBox;
  // Where the container goes for SmallBottom: its local position, and its image's size.
  engine::Handle<engine::GameObject> bottomPosition;
  engine::Handle<engine::RichText> text;

  // SmallTop and LargeBottom keep the template's layout; SmallBottom moves the container to
  // bottomPosition. Throws std::invalid_argument "Unhandled position: <name>" for another value.
  void SetPosition(ConversationWindow::Position style);
  // Left keeps the template; Right turns the container, its first rich-text label and the box
  // half round about the vertical axis, which mirrors the layout (the texts read as before).
  // Throws std::invalid_argument "Unhandled avatarPosition: <name>" for another value.
  void SetAvatarPosition(ConversationWindow::AvatarPosition avatarPosition);
  // Authoring check: switches the click catchers on; throws std::invalid_argument naming "text"
  // when there is no text, else "conversationBox" when there is no box.
  void Validate();

  // Switches an object's images, and the buttons that catch clicks beside them.
  static void SetImagesEnabled(const engine::Handle<engine::GameObject>& object, bool enabled);

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  mediation::SubscriptionSet subscriptions_;
};

// Raises ConversationWindowClicked when the window is clicked: it listens to every Button of its
// own object and below.
class ConversationWindowOnClick final : public engine::Component {
 public:
  explicit ConversationWindowOnClick(engine::GameObject& owner);
  ~ConversationWindowOnClick() override;
  std::string_view TypeName() const override { return "ConversationWindowOnClick"; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  struct Click {
    engine::Handle<engine::Button> button;
    engine::SubscriptionId id;
  };
  std::vector<Click> clicks_;
};

}  // namespace orvo
