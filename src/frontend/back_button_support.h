#pragma once
// The device's back key: it closes the front popup or leaves a menu on the main menu, resumes from
// the pause screen, closes the open close-up, and otherwise pauses. It does nothing while a pause
// screen or a regular scene is opening.
#include <string_view>

#include "platform/engine/event.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class ISceneController;

class BackButtonSupportView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "BackButtonSupportView"; }

  // The back key went down, or an on-screen back button was pressed.
  engine::Event<> backKeyPressed;
  void BackButtonPressedInvoke() { backKeyPressed(); }

  // The first live view of the loaded scenes, or null.
  static BackButtonSupportView* Find(engine::Engine& engine);

 protected:
  bool WantsUpdate() const override { return false; }
};

class BackButtonSupportMediator final : public mediation::MediatorOf<BackButtonSupportView> {
 public:
  static constexpr std::string_view NO_MENU_MEDIATOR =
      "Main menu is loaded, but main menu mediator couldn't be found. Not reacting to back button at all.";

  void OnRegister() override;
  void BackButtonPressed();

 private:
  // The open close-up's background, clicked: it closes the close-up when that is allowed.
  bool ClickZoomBackground();
};

}  // namespace orvo
