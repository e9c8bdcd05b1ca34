#pragma once
// A text display that collects text (a code typed on a keypad): reactions append, set, clear and
// submit its text, and it runs its authored lists when text arrives, when it is cleared and when
// it is submitted. Operations compare their messageBoardText with its current text. A disabled
// board ignores every change and submit; neither its text nor its switch is saved.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/interactable_device.h"

namespace orvo {

namespace engine {
class Animator;
class Text;
}  // namespace engine

class MessageBoardView final : public InteractableDevice {
 public:
  static constexpr std::string_view SHOW_MESSAGE_BOARD = "showMessageBoard";

  explicit MessageBoardView(engine::GameObject& owner) : InteractableDevice(owner) {}
  std::string_view TypeName() const override { return "MessageBoardView"; }

  // --- authored ---
  engine::Text* text = nullptr;  // shows the current text; may be absent
  std::string currentText;
  bool isEnabled = true;
  int maxNumberOfCharactersAccepted = 1000;  // in characters (code points)
  std::vector<Operation*> onTextReceivedCollection;
  std::vector<Operation*> onClearCollection;
  std::vector<Operation*> onSubmitCollection;

  // Refused with the warning "Max Number Of Characters Accepted by the message board has been
  // Exceeded!" when the text would grow past the maximum; otherwise shows the text and runs
  // onTextReceivedCollection.
  void Append(const std::string& addition);
  void SetText(const std::string& newText);
  // Empties the text and runs onClearCollection.
  void Clear();
  // Runs onSubmitCollection; the text stays.
  void Submit();
  void SetEnable(bool enable) { isEnabled = enable; }
  // The animator's "showMessageBoard" follows whether there is text; the label shows it.
  void UpdateText();

  engine::Animator* animator() const { return animator_; }

  std::string MessageBoardText() const override { return currentText; }
  std::vector<const std::vector<Operation*>*> AllOperations() const override {
    return {&onTextReceivedCollection, &onClearCollection, &onSubmitCollection};
  }

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  bool Accepts(std::size_t length) const;

  engine::Animator* animator_ = nullptr;
};

class MessageBoardMediator final : public InteractableDeviceMediator {};

}  // namespace orvo
