/*
 * Drives one list slot through its animator: selection and loading are flags set on it, and the
 * end of loading is read back from its state. StartLoading only sets a flag; once the animator
 * reaches "Loaded", Update raises onLoaded with the slot itself. The button's click is passed on
 * as onClicked, so listeners need to know only the slot.
 */
#include "dialogue/pager_hint_message_view.h"

#include "framework/settings/game_settings.h"
#include "platform/engine/game_object.h"
#include "platform/mediation/injector.h"
#include "scenes/hint.h"
#include "services/translation_service.h"

namespace orvo {

namespace {
const int kLoadingMultiplier = engine::Animator::StringToHash("loadingAnimationMultiplier");
const int kSelected = engine::Animator::StringToHash("selected");
const int kLoading = engine::Animator::StringToHash("loading");
}  // namespace

void PagerHintMessageView::Awake() {
  if (!animator.Get()) animator = engine::Handle<engine::Animator>(gameObject().GetComponent<engine::Animator>());
  if (!button.Get()) button = engine::Handle<engine::Button>(gameObject().GetComponent<engine::Button>());
  if (engine::Button* own = button.Get()) clickSubscription_ = own->onClick.Add([this] { onClicked(); });
}

void PagerHintMessageView::OnDestroy() {
  if (engine::Button* own = button.Get()) own->onClick.Remove(clickSubscription_);
}

void PagerHintMessageView::OnEnable() {
  engine::Animator* a = Animator();
  if (!a) return;
  // A slot shown again starts over: one that was received before must not report it at once.
  a->Rebind();
  const GameSettings* settings = gameSettings ? gameSettings : GameSettings::Instance();
  // Without settings (or with a time of 0) the animation keeps its authored length.
  const float seconds = settings ? settings->hintLoadTimeSeconds : 0;
  // The multiplier is a speed: 10 / 5 gives 2, and the 10-second clip ends after 5 seconds; a time
  // of 20 gives 0.5. The test for a positive time also keeps zero out of the division.
  a->SetFloat(kLoadingMultiplier, seconds > 0 ? LoadingAnimationTime / seconds : 1);
  // The selection lives in isSelected, so one made before the slot was enabled is applied here.
  a->SetBool(kSelected, isSelected);
}

void PagerHintMessageView::Update() {
  const engine::Animator* a = Animator();
  if (a && a->GetCurrentAnimatorStateInfo(0).IsName("Loaded")) onLoaded(*this);
}

void PagerHintMessageView::Init(const Hint* shown) {
  // Stored before the label is looked up, so HasHint is right even for a slot without a title
  // label.
  hint = shown;
  engine::RichText* label = title.Get();
  if (!label) return;
  if (!shown) {
    label->text.clear();
  } else {
    label->text = TranslationService ? TranslationService->Translate(shown->title).ToString() : shown->title;
  }
}

void PagerHintMessageView::Select() {
  isSelected = true;
  if (engine::Animator* a = Animator()) a->SetBool(kSelected, true);
}

void PagerHintMessageView::Deselect() {
  isSelected = false;
  if (engine::Animator* a = Animator()) {
    a->SetBool(kSelected, false);
    // Losing the selection also ends the loading, so a slot that was left does not go on to report
    // its hint.
    a->SetBool(kLoading, false);
  }
}

void PagerHintMessageView::StartLoading() {
  if (engine::Animator* a = Animator()) a->SetBool(kLoading, true);
}

void PagerHintMessageMediator::Inject(mediation::Injector& injector) {
  InjectInto(view().TranslationService, injector.Find<ITranslationService>());
}

}  // namespace orvo
