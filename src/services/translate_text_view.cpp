/*
 * Turns the label held by a text component into its translation, in place, once the view starts.
 * Awake settles which component is used, the mediator's OnRegister installs a start hook, and
 * Start runs it, so a hook installed after Start would leave the label on screen. The plain text's
 * label is lost at that point, while the rich text mediator keeps its own in originalLabel_ so
 * that a language change can look it up again.
 */
#include "services/translate_text_view.h"

#include <stdexcept>

#include "framework/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "services/replace_string_functions.h"
#include "services/string_extensions.h"
#include "services/translation_service.h"

namespace orvo {

template <class TextComponent>
std::string TranslateViewBase<TextComponent>::Label() const {
  const TextComponent* component = text.Get();
  return component ? component->text : std::string();
}

template <class TextComponent>
void TranslateViewBase<TextComponent>::SetLabel(std::string label) {
  if (TextComponent* component = text.Get()) component->text = std::move(label);
}

template <class TextComponent>
std::string TranslateViewBase<TextComponent>::Name() const {
  return gameObject().name();
}

template <class TextComponent>
void TranslateViewBase<TextComponent>::Awake() {
  // An authored component wins; the object's own is only looked up when the handle is empty.
  if (!text) {
    if (TextComponent* own = gameObject().template GetComponent<TextComponent>()) text = engine::Handle<TextComponent>(own);
  }
  if (!text) throw std::runtime_error(std::string(TRANSLATE_TEXT_NEEDS_TEXT));
}

template <class TextComponent>
void TranslateViewBase<TextComponent>::Start() {
  if (start_) start_();
}

// The template's members are defined in this source file, so each text component type needs its
// instantiation here for other files to link.
template class TranslateViewBase<engine::Text>;
template class TranslateViewBase<engine::RichText>;

void TranslateTextView::Awake() {
  // Null records are skipped, and the rest go in without a method, which OnRegister finds by name.
  // Clearing the authored list keeps a second run from adding them twice.
  for (const SmartTextReplaceRecord* entry : authoredReplace)
    if (entry) replace.push_back({entry->keyToReplace, {entry->function, entry->argument, nullptr}});
  authoredReplace.clear();
  TranslateViewBase::Awake();
}

void TranslateTextMediator::Inject(mediation::Injector& injector) {
  translationService_ = injector.GetShared<ITranslationService>();
}

void TranslateTextMediator::OnRegister() {
  ITranslationService& translation = *translationService_;
  const engine::Application& application = view().engine().application();
  for (SmartTextReplace& entry : view().replace) {
    if (!entry.function.method)
      entry.function.method =
          ReplaceStringFunctions::Find(entry.function.methodName, {translation, application});
  }
  view().SetStartHook([this] { Translate(); });
}

// The hook captures this mediator, so it must not outlive it in the view.
void TranslateTextMediator::OnRemove() { view().SetStartHook(nullptr); }

// Expects the label to be still in the component: a second run would look up the translation as if
// it were a label. Keys are replaced last, so text they insert does not go through the no-break
// replacement.
void TranslateTextMediator::Translate() {
  engine::Text* text = view().text.Get();
  if (!text) return;
  text->text = StringExtensions::ReplaceNoBreakTags(translationService_->Translate(text->text).ToString());
  text->text = SmartTextReplaceExtensions::Replace(view().replace, text->text);
}

void TranslateRichTextMediator::Inject(mediation::Injector& injector) {
  translationService_ = injector.GetShared<ITranslationService>();
}

void TranslateRichTextMediator::OnRegister() {
  subscriptions.Subscribe(GameEvents::current().GameLanguageHasBeenChanged, [this] { Retranslate(); });
  view().SetStartHook([this] { Translate(); });
}

void TranslateRichTextMediator::OnRemove() { view().SetStartHook(nullptr); }

void TranslateRichTextMediator::Translate() {
  engine::RichText* text = view().text.Get();
  if (!text) return;
  // Saved before the text is overwritten, since Retranslate has no other source for the label.
  originalLabel_ = text->text;
  started_ = true;
  text->text = translationService_->Translate(originalLabel_).ToString();
}

void TranslateRichTextMediator::Retranslate() {
  engine::RichText* text = view().text.Get();
  // Before the view started its text is still the label, which its start translates.
  if (!text || !started_) return;
  const TranslatedString translated = translationService_->Translate(originalLabel_);
  // Overwrites whatever the component shows, including a text set after the start.
  text->text = translated.ToString();
  const engine::Scene* scene = view().gameObject().scene();
  log::Info("Retranslated `" + (scene ? scene->name() : std::string()) + "`-`" + view().gameObject().Path() + "` (" +
            originalLabel_ + ") to " + std::string(engine::LanguageName(translated.Language())) + ": " +
            translated.ToString());
}

}  // namespace orvo
