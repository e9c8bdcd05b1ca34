/*
 * Runs a conversation from its lines to the settling of its promise. PlayConversation translates
 * each line, splits it into pages against a measuring copy of the large window, and stacks one
 * hidden window per page in reverse reading order, so the back of WindowToDisplayObjects is the
 * next page to read. A click pops that page and either starts the one beneath it or, at a count of
 * zero, raises the finish event, turns the camera back and resolves the promise.
 * currentWindowCount steers those choices and must change together with the stack.
 */
#include "dialogue/conversation_manager_view.h"

#include <stdexcept>
#include <utility>

#include "audio/sfx_manager_orvo.h"
#include "content/scene_loader.h"
#include "content/skeletal_types.h"
#include "dialogue/character.h"
#include "dialogue/conversation_window.h"
#include "dialogue/conversation_window_view.h"
#include "dialogue/page_split.h"
#include "dialogue/respect_layout_rect.h"
#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "platform/skeletal/skeleton_components.h"
#include "player/camera_pivot_point.h"
#include "services/translation_service.h"

namespace orvo {

namespace {

// Not owned. If A wakes and then B, this is B; destroying A leaves it alone, and destroying B
// makes it null rather than A again.
ConversationManagerView* gCurrent = nullptr;

// The object the camera follows when it follows the player, in the loaded scenes, then in the
// scene kept across loads.
PlayerCameraPivotPoint* FindPlayerPivot(engine::Engine& engine) {
  std::vector<engine::Scene*> scenes = engine.scenes().loadedScenes();
  scenes.push_back(&engine.scenes().keepAliveScene());
  for (const engine::Scene* scene : scenes)
    for (PlayerCameraPivotPoint* pivot : scene->FindComponents<PlayerCameraPivotPoint>(false))
      if (pivot->isActiveAndEnabled()) return pivot;
  return nullptr;
}

content::SceneLoader& Loader(engine::Engine& engine) {
  // A missing builder and one of another class both end up null here, so one check covers both.
  auto* loader = dynamic_cast<content::SceneLoader*>(engine.scenes().builder());
  if (!loader) throw std::logic_error("Conversation windows are made from templates, which need the content scene loader");
  return *loader;
}

// Accepts null because AddPage builds the page's description before it checks that the line has a
// character. An empty characterName falls back to the record's own name.
std::string SpeakerName(const Character* character) {
  if (!character) return {};
  return character->characterName.empty() ? character->name() : character->characterName;
}

// A copy that goes when the measuring is over, however it ends.
class Discarded {
 public:
  Discarded(engine::Engine& engine, engine::GameObject& object) : engine_(engine), object_(&object) {}
  ~Discarded() {
    if (engine::GameObject* object = object_.Get()) engine_.DestroyImmediate(*object);
  }
  Discarded(const Discarded&) = delete;
  Discarded& operator=(const Discarded&) = delete;

 private:
  engine::Engine& engine_;
  // A handle rather than a reference, so a copy that has already gone is not destroyed a second
  // time.
  engine::Handle<engine::GameObject> object_;
};

}  // namespace

ConversationManagerView::ConversationManagerView(engine::GameObject& owner) : View(owner) {
  SPLIT_PATTERN.emplace(engine::SystemLanguage::Japanese, std::string(JAPANESE_SPLIT_PATTERN));
}

ConversationManagerView::~ConversationManagerView() {
  if (gCurrent == this) gCurrent = nullptr;
}

ConversationManagerView* ConversationManagerView::current() { return gCurrent; }

void ConversationManagerView::Awake() {
  gCurrent = this;
  GameEvents& events = GameEvents::current();
  // The order of these four matters: the finish check reads the count the first handler has just
  // lowered, and the third shows the page that removal uncovered. With 2 pages, the first click
  // takes the count to 1, skips the finish and shows page 2; the second takes it to 0, finishes,
  // and leaves nothing to show.
  subscriptions_.Subscribe(events.ConversationWindowClicked, [this] { DecreaseWindowCount(); });
  subscriptions_.Subscribe(events.ConversationWindowClicked, [this] { FinishConversationWithLastWindow(); });
  subscriptions_.Subscribe(events.ConversationWindowClicked, [this] { MakeCurrentWindowActive(); });
  subscriptions_.Subscribe(events.ConversationWindowClicked, [this] { PlayClickSound(); });
  subscriptions_.Subscribe(events.BeforeSceneOpen,
                           [this](const std::string& name, SceneType type) { BeforeSceneOpen(name, type); });
}

void ConversationManagerView::OnDestroy() {
  // The handlers capture this, so they must be gone before the manager is.
  subscriptions_.RemoveAll();
  if (gCurrent == this) gCurrent = nullptr;
}

bool ConversationManagerView::IsConversationCurrentlyShowing() const {
  // A promise that is held but already resolved or rejected does not count as a running
  // conversation.
  return thisConversationPromise && thisConversationPromise->State() == PromiseState::Pending;
}

Promise<void> ConversationManagerView::PlayConversation(std::span<const ConversationWindow* const> lines,
                                                        bool revertCameraToPlayer, const std::string& description) {
  // Tested before any member is written, so a refused call leaves the running conversation as it
  // was.
  if (IsConversationCurrentlyShowing())
    throw GameLogicException("Previous conversation wasn't ended, we will not create a new one with `" + description +
                             "`.");
  operationDescription = description;
  const Promise<void> promise;
  // The member and the returned promise share one state: settling the member later is what the
  // caller sees.
  thisConversationPromise = promise;
  revertCameraToPlayerOnFinish = revertCameraToPlayer;
  currentWindowCount = 0;
  // Raised before any window exists, so the failure path below has to raise the finish event to
  // match it.
  GameEvents::current().ConversationStartedEvent(description);
  try {
    // Lines and their pages are both walked backwards, because the stack is read from its end.
    // Line A with two pages followed by line B with one is pushed as B1, A2, A1, which leaves A1
    // on top.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (!*line) throw GameLogicException("The conversation `" + description + "` has an empty line.");
      // Without a service the authored text stands in for its own translation, and the Unknown
      // language normally leads to the default split pattern.
      const TranslatedString text =
          TranslationService ? TranslationService->Translate((*line)->conversationText)
                             : TranslatedString((*line)->conversationText, (*line)->conversationText,
                                                engine::SystemLanguage::Unknown);
      const std::vector<std::string> pages = SplitTextIntoPages(text);
      // The test compares before it decrements, so the unsigned index stops after page 0. That
      // page is the line's first and carries its camera point, delay and voice-over.
      for (std::size_t page = pages.size(); page-- > 0;) AddPage(**line, pages[page], page == 0);
    }
  } catch (...) {
    // Half a conversation would leave the game waiting on windows nobody sees.
    for (const auto& page : WindowToDisplayObjects)
      if (engine::GameObject* window = page->windowToDisplay.Get()) window->Destroy();
    WindowToDisplayObjects.clear();
    currentWindowCount = 0;
    // Dropped before the finish event, so a listener that asks already finds no conversation
    // showing.
    thisConversationPromise.reset();
    GameEvents::current().ConversationFinishedEvent(description);
    throw;
  }
  const std::size_t total = WindowToDisplayObjects.size();
  // Numbered from the end to match reading order: of 3 entries, index 2 is page 1 of 3 and index 0
  // is page 3 of 3.
  for (std::size_t i = 0; i < total; ++i)
    WindowToDisplayObjects[i]->description = "Conversation `" + description + "`, page " + std::to_string(total - i) +
                                             " of " + std::to_string(total) + ", " +
                                             WindowToDisplayObjects[i]->description;
  MakeCurrentWindowActive();
  // No pages were made, so no click will come to finish the conversation; it is finished here and
  // the promise returned is already resolved.
  if (currentWindowCount == 0) FinishConversationWithLastWindow();
  return promise;
}

void ConversationManagerView::AddPage(const ConversationWindow& line, const std::string& page, bool firstOfLine) {
  const bool large = line.position == ConversationWindow::Position::LargeBottom;
  const content::TemplateRef& from = large ? conversationWindowLargeTemplate : conversationWindowTemplate;
  if (from.empty())
    throw std::logic_error("`" + gameObject().Path() + "` names no `" +
                           (large ? "conversationWindowLargeTemplate" : "conversationWindowTemplate") + "`");
  ++currentWindowCount;
  engine::GameObject& window = Loader(engine()).Instantiate(from, *gameObject().scene());
  auto shown = std::make_shared<WindowToDisplayObject>();
  shown->windowToDisplay = engine::Handle<engine::GameObject>(&window);
  // Later pages of a line keep the defaults, so a line of three pages moves the camera, waits and
  // speaks once.
  if (firstOfLine) {
    shown->cameraPos = line.cameraPos;
    shown->delay = line.delay;
    shown->voiceOver = line.voiceOver;
  }
  shown->StopVoiceOnClose = line.stopVoiceOnClose;
  shown->description = "`" + SpeakerName(line.character) + "`: " + page;
  // Pushed before the checks below that can throw, so that PlayConversation's cleanup finds this
  // window and destroys it.
  WindowToDisplayObjects.push_back(shown);

  if (engine::RichText* label = window.GetComponentInChildren<engine::RichText>(true)) {
    label->text = page;
    // The text was already cut to fit, and a page that could not be split further should still be
    // shown whole.
    label->overflowMode = engine::TextOverflowMode::Overflow;
  }
  ConversationWindowView* view = window.GetComponentInChildren<ConversationWindowView>(true);
  // A template without a label is let through, but one without this view cannot be set up.
  if (!view) throw std::logic_error("The conversation window template `" + from.path + "` holds no ConversationWindowView");
  if (!line.character)
    throw GameLogicException("The conversation line `" + line.conversationText + "` of `" + operationDescription +
                             "` has no character.");
  SetUpAvatar(*view, *line.character);
  view->SetPosition(line.position);
  view->SetAvatarPosition(line.avatarPosition);
  shown->Hide();
}

// Sets up one kind of avatar and disables the other's component. The graphic and the picture may
// each be absent from a template, and their part is then skipped. A type outside the enumeration
// matches no case and reaches the throw at the end.
void ConversationManagerView::SetUpAvatar(ConversationWindowView& view, const Character& character) const {
  skeletal::SkeletonGraphic* graphic = view.skeletonGraphic.Get();
  switch (character.characterAvatarType) {
    case CharacterAvatarType::SkeletalAnimation:
      view.avatarType = CharacterAvatarType::SkeletalAnimation;
      if (graphic) {
        if (character.flipHorizontally) {
          const engine::Vector3 turn = graphic->transform().localEulerAngles();
          // Only the y angle is replaced: a template turned to (10, 180, 5) becomes (10, 0, 5).
          graphic->transform().SetLocalEulerAngles({turn.x, 0, turn.z});
        }
        // The skeleton and the starting animation go in before Initialize, which sets the graphic
        // up from them. Null data is passed on as null, and the valid() check then guards the use
        // of the animation state.
        graphic->SetSkeletonData(character.skeletalAnimationData ? &character.skeletalAnimationData->data : nullptr);
        graphic->startingAnimation = character.selectedAnimation;
        graphic->Initialize(true);
        // The starting pose at once, not a frame late.
        if (graphic->valid()) graphic->state().Update(0);
        if (RespectLayoutRect* fit = graphic->gameObject().GetComponent<RespectLayoutRect>()) fit->Initialize();
      }
      if (engine::Image* sprite = view.characterSprite.Get()) sprite->SetEnabled(false);
      return;
    case CharacterAvatarType::Image:
      view.avatarType = CharacterAvatarType::Image;
      if (engine::Image* sprite = view.characterSprite.Get()) sprite->sprite = character.sprite;
      if (graphic) graphic->SetEnabled(false);
      return;
  }
  throw GameLogicException(
      "Supplied characterAvatarType doesn't exist, conversation window won't be displayed properly. Check character: " +
      character.name() + ".");
}

// Measures in the large window even when the line will be shown in a small one. The copy lives
// until this method returns or throws, and the label pointer the measuring callback captures is
// valid just as long.
std::vector<std::string> ConversationManagerView::SplitTextIntoPages(const TranslatedString& text) {
  if (conversationWindowLargeTemplate.empty())
    throw std::logic_error("`" + gameObject().Path() + "` names no `conversationWindowLargeTemplate` to measure pages in");
  engine::GameObject& copy = Loader(engine()).Instantiate(conversationWindowLargeTemplate, *gameObject().scene());
  const Discarded discard(engine(), copy);
  engine::RichText* label = copy.GetComponentInChildren<engine::RichText>(true);
  if (!label)
    throw std::logic_error("The conversation window template `" + conversationWindowLargeTemplate.path +
                           "` holds no RichText to measure pages in");
  const auto pattern = SPLIT_PATTERN.find(text.Language());
  const PageSplit split{
      [label](const std::string& page) {
        // The text has to be set first, since the answer is about what the label holds now.
        label->text = page;
        return label->isTextTruncated();
      },
      [&text] {
        log::Exception(std::runtime_error(
            "Conversation window text has been truncated, it was not possible to split it further - consider adding "
            "additional break rules. Text `" +
            text.Translated() + "`."));
      }};
  return SplitIntoPages(text.Translated(),
                        pattern != SPLIT_PATTERN.end() ? std::string_view(pattern->second) : DEFAULT_SPLIT_PATTERN,
                        split);
}

void ConversationManagerView::MakeCurrentWindowActive() {
  // Covers the click that closed the last page and a conversation without lines.
  if (currentWindowCount <= 0 || WindowToDisplayObjects.empty()) return;
  // The reaction runs as a routine of this manager, and it gets the page by shared pointer, the
  // same object CloseTopPage later marks as closed.
  engine().routines().Start(*this, WindowToDisplayObject::StartReaction(WindowToDisplayObjects.back(), cameraComponent,
                                                                        &engine(), &SFXManagerOrvo::Main()));
}

// Shared by clicks and by scene changes. It only removes the page; finishing the conversation or
// showing the next page is left to the caller.
void ConversationManagerView::CloseTopPage() {
  if (WindowToDisplayObjects.empty()) {
    // Brings the count back in line with an empty stack.
    currentWindowCount = 0;
    return;
  }
  // A copy of the pointer keeps the page alive past pop_back.
  const std::shared_ptr<WindowToDisplayObject> top = WindowToDisplayObjects.back();
  if (top->StopVoiceOnClose && top->voiceOver) SFXManagerOrvo::Main().Stop(top->voiceOver);
  top->closed = true;
  // Out of sight and out of reach at once; the object itself goes at the end of the frame.
  top->Hide();
  if (engine::GameObject* window = top->windowToDisplay.Get()) window->Destroy();
  WindowToDisplayObjects.pop_back();
  --currentWindowCount;
}

void ConversationManagerView::DecreaseWindowCount() {
  // Keeps the count from going below zero when a click arrives with no page open.
  if (currentWindowCount == 0) return;
  CloseTopPage();
}

camera2d::CameraRig2D* ConversationManagerView::CameraRig() {
  // The handle serves as a cache: once its rig is gone it gives null, and the main camera is
  // searched again.
  if (camera2d::CameraRig2D* rig = cameraComponent.Get()) return rig;
  camera2d::CameraRig2D* rig = FindMainCameraRig(engine());
  if (rig) cameraComponent = engine::Handle<camera2d::CameraRig2D>(rig);
  return rig;
}

void ConversationManagerView::FinishConversationWithLastWindow() {
  // Runs on every click, but does nothing while pages remain: with 3 pages, the clicks leave 2, 1
  // and 0, and the third goes on.
  if (currentWindowCount != 0) return;
  GameEvents::current().ConversationFinishedEvent(operationDescription);
  if (revertCameraToPlayerOnFinish) {
    if (camera2d::CameraRig2D* rig = CameraRig()) {
      if (PlayerCameraPivotPoint* pivot = FindPlayerPivot(engine())) {
        rig->horizontalFollowSmoothness = kReturnSmoothness;
        rig->verticalFollowSmoothness = kReturnSmoothness;
        // The old targets go first, so the camera follows the player alone and not a point between
        // the player and the conversation's last target.
        rig->RemoveAllTargets();
        rig->AddTarget(pivot->transform());
        revertCameraToPlayerOnFinish = false;
      }
    } else {
      log::Error("The camera cannot be moved back to the player after the conversation `" + operationDescription +
                 "`: the main camera has no CameraRig2D.");
    }
  }
  if (IsConversationCurrentlyShowing()) {
    // Copied out and cleared before resolving, so code that runs on the resolve can start the next
    // conversation without meeting the check for a running one.
    Promise<void> promise = *thisConversationPromise;
    thisConversationPromise.reset();
    promise.Resolve();
  } else {
    log::Warning("When finishing conversation, the promise should be not null and at state pending, but was " +
                 std::string(thisConversationPromise ? "Promise" : "") + " " +
                 std::string(thisConversationPromise ? PromiseStateName(thisConversationPromise->State()) : ""));
  }
}

void ConversationManagerView::PlayClickSound() {
  if (conversationNextScreenSound) SFXManagerOrvo::Main().PlayInner(*conversationNextScreenSound);
}

void ConversationManagerView::BeforeSceneOpen(const std::string&, SceneType sceneType) {
  // Scenes of other types open without disturbing the conversation.
  if (sceneType != SceneType::MainMenu && sceneType != SceneType::Regular && sceneType != SceneType::Cutscene) return;
  if (IsConversationCurrentlyShowing()) {
    log::Warning("Closing conversation `" + operationDescription + "`, because conversation manager is reinitializing. ");
    Promise<void> promise = *thisConversationPromise;
    // Rejected rather than resolved, so those waiting can tell a cut-off conversation from one
    // read to its end. The pages are then closed directly, without the click handlers, so
    // voice-overs stop where their lines ask for it but the camera is not sent back.
    promise.Reject(TerminatePromiseException());
    while (!WindowToDisplayObjects.empty()) CloseTopPage();
    // Whatever hid or blocked itself for the conversation comes back, as after its last page.
    GameEvents::current().ConversationFinishedEvent(operationDescription);
  }
  // Done even when no conversation was running, so the next scene starts from an empty state.
  currentWindowCount = 0;
  thisConversationPromise.reset();
  WindowToDisplayObjects.clear();
}

void ConversationManagerMediator::Inject(mediation::Injector& injector) {
  // PlayConversation checks the service for null before each use.
  InjectInto(view().TranslationService, injector.Find<ITranslationService>());
}

}  // namespace orvo
