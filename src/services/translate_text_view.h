#pragma once
// Texts authored as labels and shown translated. A translate view sits beside the text component
// whose text is a label ("label.door"); when the view starts, its mediator shows the label's
// translation in the player's language.
//
// A plain Text cannot show markup, so its translation gets a real no-break space where the table
// has "<nobr> </nobr>", and then the view's `replace` list is applied (keys such as "{version}"
// replaced by what a named function returns). A plain text keeps the language it was shown in; a
// rich text (TranslateRichTextView) is translated again whenever the game's language changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/record.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "services/smart_text_replace.h"
#include "services/translatable_element.h"

namespace orvo {

namespace engine {
class RichText;
class Text;
}  // namespace engine

class ITranslationService;

// An authored entry of a replace list, written inline:
// {"type": "SmartTextReplace", "keyToReplace": "{version}", "function": "ApplicationVersion", "argument": "…"}
// `function` names one of ReplaceStringFunctions; the argument is optional text.
class SmartTextReplaceRecord : public content::Record {
 public:
  std::string keyToReplace;
  std::string function;
  std::optional<std::string> argument;
};

// The set-up failure of both translate views.
inline constexpr std::string_view TRANSLATE_TEXT_NEEDS_TEXT =
    "Translate text component must be attached to a game object together with Text component. Otherwise this error "
    "will be thrown.";

// What both views share: the label they carry and the hook their mediator starts them with.
template <class TextComponent>
class TranslateViewBase : public mediation::View, public ITranslatableElement, public ITranslateMe {
 public:
  using View::View;

  // Null until set up: taken from the same object when not authored.
  engine::Handle<TextComponent> text;

  // The component's text; empty without one.
  std::string Label() const override;
  void SetLabel(std::string label) override;
  bool IsNull() const override { return false; }
  std::vector<ITranslatableElement*> translatableElements() override { return {this}; }
  std::string Name() const override;

  // What the mediator runs when the view starts; empty stops it.
  void SetStartHook(std::function<void()> hook) { start_ = std::move(hook); }

 protected:
  // Takes the text component of the object when none is set; throws std::runtime_error
  // TRANSLATE_TEXT_NEEDS_TEXT when there is none.
  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::function<void()> start_;
};

class TranslateTextView : public TranslateViewBase<engine::Text> {
 public:
  using TranslateViewBase::TranslateViewBase;
  std::string_view TypeName() const override { return "TranslateTextView"; }

  // Applied in order after the translation. Entries whose function is not set yet get the named
  // one of ReplaceStringFunctions when the mediator starts the view.
  std::vector<SmartTextReplace> replace;
  // The authored entries, added to `replace` when the view awakes.
  std::vector<const SmartTextReplaceRecord*> authoredReplace;

 protected:
  void Awake() override;
};

class TranslateRichTextView : public TranslateViewBase<engine::RichText> {
 public:
  using TranslateViewBase::TranslateViewBase;
  std::string_view TypeName() const override { return "TranslateRichTextView"; }
};

class TranslateTextMediator : public mediation::MediatorOf<TranslateTextView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void OnRemove() override;

  // The view's start: its label translated, markup-free, with its keys replaced.
  void Translate();

 private:
  std::shared_ptr<ITranslationService> translationService_;
};

class TranslateRichTextMediator : public mediation::MediatorOf<TranslateRichTextView> {
 public:
  void Inject(mediation::Injector& injector) override;
  // Listens to GameLanguageHasBeenChanged, which translates the original label again.
  void OnRegister() override;
  void OnRemove() override;

  // The view's start: the label is remembered and its translation shown.
  void Translate();
  // Shows the remembered label's translation in the language now in force.
  void Retranslate();

  const std::string& originalLabel() const { return originalLabel_; }

 private:
  std::shared_ptr<ITranslationService> translationService_;
  std::string originalLabel_;
  bool started_ = false;
};

}  // namespace orvo
