#pragma once
// The conversation manager: turns the lines of a conversation into pages that fit its large
// window, makes one window per page (all at once, hidden, stacked so that the last is the first
// unread page), shows them one after another, one more on every click of the shown window, and
// tells the game when a conversation starts and finishes.
//
// Per line it moves the camera to the line's point, waits the line's delay and starts its
// voice-over, all before the line's first page shows. When the last page is closed the
// conversation finishes: ConversationFinished, the camera back on the player when asked, and the
// promise the conversation reaction waits on resolved. A main menu, regular scene or cut-scene
// opening meanwhile ends a running conversation: its promise is rejected and its windows go.
//
// The manager that woke last is the one reactions reach (current()).
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/references.h"
#include "dialogue/window_to_display_object.h"
#include "framework/event_types.h"
#include "platform/engine/application.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/subscription_set.h"
#include "platform/mediation/view.h"
#include "platform/promise/promise.h"
#include "services/translated_string.h"

namespace orvo {

namespace camera2d {
class CameraRig2D;
}  // namespace camera2d
namespace content {
struct SFXObject;
}  // namespace content

class Character;
class ConversationWindow;
class ConversationWindowView;
class ITranslationService;

class ConversationManagerView : public mediation::View {
 public:
  // After the character that follows a full stop, closing quote, question or exclamation mark or
  // ellipsis: a sentence keeps the space after it.
  static constexpr std::string_view DEFAULT_SPLIT_PATTERN = "(?<=[.\u201D?!\u2026][^.\u201D?!\u2026])";
  static constexpr std::string_view JAPANESE_SPLIT_PATTERN = "(?<=[.?!\u3002\u2026\uFF01\uFF1F])";
  static constexpr float kReturnSmoothness = 0.15f;

  explicit ConversationManagerView(engine::GameObject& owner);
  ~ConversationManagerView() override;
  std::string_view TypeName() const override { return "ConversationManagerView"; }

  // Sentence patterns by language; a language without one uses DEFAULT_SPLIT_PATTERN.
  std::map<engine::SystemLanguage, std::string> SPLIT_PATTERN;
  // Injected by the mediator; without it, labels show as they are.
  ITranslationService* TranslationService = nullptr;

  // --- authored ---
  // The window for SmallTop and SmallBottom lines.
  content::TemplateRef conversationWindowTemplate;
  // The window for LargeBottom lines, and the one every page is measured in.
  content::TemplateRef conversationWindowLargeTemplate;
  const content::SFXObject* conversationNextScreenSound = nullptr;
  // The main camera's rig; looked up on the main camera when empty.
  engine::Handle<camera2d::CameraRig2D> cameraComponent;

  // --- run state ---
  int currentWindowCount = 0;
  std::optional<Promise<void>> thisConversationPromise;
  // The stack: the last element is the page on screen.
  std::vector<std::shared_ptr<WindowToDisplayObject>> WindowToDisplayObjects;
  bool revertCameraToPlayerOnFinish = false;
  std::string operationDescription;

  // The manager that woke last, while it lives.
  static ConversationManagerView* current();

  // Starts a conversation; the promise resolves when its last page is closed (at once for no
  // lines) and is rejected with TerminateReactionException when a main scene opens first. Throws
  // GameLogicException "Previous conversation wasn't ended, we will not create a new one with
  // `<description>`." while one runs, changing nothing; a line without a character, an avatar
  // type, position or side outside its enumeration, or a window template without a
  // ConversationWindowView throws too, and then the conversation is taken back whole (its windows
  // gone, ConversationFinished raised, no promise left).
  Promise<void> PlayConversation(std::span<const ConversationWindow* const> conversationWindowsToDisplay,
                                 bool revertCameraToPlayerOnFinish, const std::string& operationDescription);
  // A conversation's promise is pending.
  bool IsConversationCurrentlyShowing() const;
  // The pages of one line, measured in a copy of the large window (see page_split.h); a word that
  // cannot fit is logged as an exception and kept whole on its page.
  std::vector<std::string> SplitTextIntoPages(const TranslatedString& text);

  // The click handlers, in the order they run on ConversationWindowClicked.
  void DecreaseWindowCount();
  void FinishConversationWithLastWindow();
  void MakeCurrentWindowActive();
  void PlayClickSound();
  // A main menu, regular scene or cut-scene about to open ends a running conversation.
  void BeforeSceneOpen(const std::string& sceneName, SceneType sceneType);

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  // A hidden window of `line` showing `page`, on top of the stack.
  void AddPage(const ConversationWindow& line, const std::string& page, bool firstOfLine);
  void SetUpAvatar(ConversationWindowView& view, const Character& character) const;
  // Closes the top page as a click does: its voice-over stopped when the line says so, its window
  // gone.
  void CloseTopPage();
  camera2d::CameraRig2D* CameraRig();

  mediation::SubscriptionSet subscriptions_;
};

class ConversationManagerMediator : public mediation::MediatorOf<ConversationManagerView> {
 public:
  void Inject(mediation::Injector& injector) override;
};

}  // namespace orvo
