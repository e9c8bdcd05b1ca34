#pragma once
// The informational popup: a window with four messages, the fourth with a link under it, and a
// button text. The popup reaction fills it from the remote settings.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "services/translated_string.h"

namespace orvo {

namespace engine {
class Button;
class RichText;
class Text;
}  // namespace engine

class PopupWindowView;

class PopupUkraine : public engine::Component {
 public:
  static constexpr std::string_view LINK_CONTEXT = "Ukraine popup";

  using Component::Component;
  std::string_view TypeName() const override { return "PopupUkraine"; }

  // --- authored ---
  engine::Handle<PopupWindowView> popupWindowView;
  engine::Handle<engine::RichText> message1;
  engine::Handle<engine::RichText> message2;
  engine::Handle<engine::RichText> message3;
  engine::Handle<engine::RichText> message4;
  engine::Handle<engine::Text> buttonText;
  engine::Handle<engine::Button> message4Button;

  void SetMessage1(const TranslatedString& translated);
  void SetMessage2(const TranslatedString& translated);
  void SetMessage3(const TranslatedString& translated);
  void SetMessage4(const TranslatedString& translated);
  void SetButtonText(const TranslatedString& translated);
  // Clicking the fourth message's button logs "opening link <link>", raises UserClickedLink
  // ("Ukraine popup", link) and opens the link in the browser. A later call replaces the link.
  void SetMessage4Link(std::string link);
  // Runs on the window's OK button, after the window's own closing.
  void SetButtonAction(std::function<void()> action);

  const std::string& message4Link() const { return link_; }

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::string link_;
};

}  // namespace orvo
