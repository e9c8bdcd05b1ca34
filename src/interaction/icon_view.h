#pragma once
// The small sign over an interactable that can be used now; its picture tells the kind of use.
// Its mediator (IconMediator) decides when it shows and which picture it shows.
//
// The icon is an object of its own on the interactable's object or under it (it has a picture of
// its own): its interactable is the nearest InteractableView on its object or above. It needs a
// sprite renderer and an animator on its object; the animator's controller has the Bool "showHide",
// the Trigger "press" and the states "Shown" and "Hidden".
//
// The engine's animator plays no curves, so the view plays the show and hide animations itself
// from the animator's first layer: in "Hidden" the icon stands at scale zero, in any other state at
// its authored scale, and during a transition between the two it grows or shrinks with the
// transition's progress. A deactivated icon is at scale zero too, as is one whose interactable is
// disabled when it is created.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "interaction/operation_type.h"
#include "platform/engine/animator.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/mediation/view.h"
#include "platform/navigation/navigation_area.h"

namespace orvo {

class GameSettings;
class InteractableView;

enum class EnableWhen { Always = 0, PlayerNear = 1 };

class IconView : public mediation::View {
 public:
  static constexpr const char* SHOW_HIDE = "showHide";
  static constexpr const char* PRESS = "press";
  static constexpr const char* SHOWN = "Shown";
  static constexpr const char* HIDDEN = "Hidden";

  explicit IconView(engine::GameObject& owner);
  ~IconView() override;
  std::string_view TypeName() const override { return "IconView"; }

  // Taken when the view is created.
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<engine::Animator> animator;
  // When set, the icon shows only while the player walks on this area.
  engine::Handle<navigation::NavigationArea> walkMask;
  // PlayerNear: only while the player touches the interactable.
  EnableWhen enableWhen = EnableWhen::PlayerNear;
  // The kind its picture shows now, none when there is no operation to run; kept by its mediator,
  // for inspection.
  std::optional<InteractionIcon> kind;

  // Sets "showHide"; with skipAnimation, and while the object is active, jumps straight to
  // "Shown" or "Hidden".
  void Show(bool show, bool skipAnimation);
  // Fires "press" while shown.
  void Press();
  // OrvoEngineException "Interactable Icon wasn't properly initialized, because spriteRenderer is
  // null." when no renderer was taken although the object has one.
  void ChangeSprite(const std::string& sprite);
  void EnableSprite(bool enable);
  // The "showHide" parameter.
  bool ShowHide() const;
  // The picture shown; empty without a renderer.
  std::string Sprite() const;

  // Authoring reset: adds what the object lacks — a sprite renderer showing the settings'
  // defaultInteractableIconSprite, a circle collider of radius 0.5, an animator with the settings'
  // defaultInteractableIconAnimator and a kinematic body.
  static void AuthoringReset(engine::GameObject& object, const GameSettings& settings);
  // Authoring check: ValidateException "Icon must have animator component added." without an
  // animator, "`Interaction Icon Animator` must be assigned to icon animator." without its
  // controller.
  static void Validate(const engine::GameObject& object);

  // The nearest interactable on the icon's object or above; null when there is none.
  InteractableView* interactable() const;
  // The renderer and the animator were taken: the mediator drives only a valid view.
  bool valid() const { return spriteRenderer && animator; }

  struct MediatorHooks {
    std::function<void()> start;
  };
  void SetMediatorHooks(MediatorHooks hooks) { hooks_ = std::move(hooks); }

 protected:
  // Takes the renderer and the animator: none is OrvoEngineException "Sprite renderer on <name> can
  // not be null. Maybe it's disabled? Is active and enabled: True|False. It can't be disabled." or
  // "Animator must be added to <name>".
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Vector3 authoredScale_{1, 1, 1};
  MediatorHooks hooks_;
};

}  // namespace orvo
