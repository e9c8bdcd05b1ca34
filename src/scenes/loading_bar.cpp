/*
 * Drives the bar's animator and its info line from framework events. A game start or an opening
 * with the loader shows the bar, a finished scene load fills and hides it, and the end of the hide
 * animation raises CloseTheScene, on which the mediator unloads the loader scene if the settings
 * use one. Download reports take a separate path: LineFor picks a label from the report and the
 * percentages seen earlier, and DownloadProgress translates and shows it.
 */
#include "scenes/loading_bar.h"

#include <cmath>
#include <string>

#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/scene_manager.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/injector.h"
#include "scenes/scene_controller.h"
#include "services/translation_service.h"

namespace orvo {

namespace {

// Rounds to the nearest whole number: 0.256 gives 25.6 and so "26%".
std::string WholePercent(float fraction) {
  return std::to_string(static_cast<long>(std::lround(static_cast<double>(fraction) * 100))) + "%";
}

}  // namespace

// Null also when the animator has no controller, so the callers test one pointer before they touch
// a parameter.
engine::Animator* LoadingBarView::animator() const {
  engine::Animator* found = gameObject().GetComponent<engine::Animator>();
  return found && found->controller() ? found : nullptr;
}

// Progress goes back to 0 first, since FinishLoaderWithHide left it at 1 after an earlier showing.
void LoadingBarView::Show() {
  if (engine::Animator* bar = animator()) {
    bar->SetFloat(LOADING_PROGRESS, 0);
    bar->SetBool(SHOW, true);
  }
}

void LoadingBarView::Hide() {
  if (engine::Animator* bar = animator()) bar->SetBool(SHOW, false);
}

void LoadingBarView::FinishLoaderWithHide() {
  if (engine::Animator* bar = animator()) bar->SetFloat(LOADING_PROGRESS, 1);
  Hide();
}

bool LoadingBarView::IsShown() const {
  const engine::Animator* bar = animator();
  return bar && bar->GetBool(SHOW);
}

void LoadingBarView::ShowInfoPanel(const std::string& text) {
  if (engine::GameObject* parent = infoPanelParent.Get()) parent->SetActive(true);
  if (engine::RichText* line = infoPanel.Get()) line->text = text;
}

void LoadingBarView::HideInfoPanel() {
  if (engine::GameObject* parent = infoPanelParent.Get()) parent->SetActive(false);
}

std::string LoadingBarMediator::LineFor(std::map<int, float>& percentValuesInTime, int second,
                                        const DownloadingProgressEventData& data) {
  switch (data.asyncOperationStatus) {
    case AsyncOperationStatus::None: {
      // Keeps the first value of the second; later reports within it change nothing.
      percentValuesInTime.try_emplace(second, data.percent);
      // At second 20 this looks for an entry at second 11. With 0.400 there and 0.4005 now, the
      // difference is under 0.001 and the download counts as stalled; with no entry for exactly
      // that second it does not.
      const auto before = percentValuesInTime.find(second - SECONDS_DELAY);
      const bool stalled = before != percentValuesInTime.end() && std::fabs(before->second - data.percent) < 0.001f;
      return stalled ? NO_INTERNET_LABEL : DOWNLOADING_LABEL;
    }
    case AsyncOperationStatus::Failed:
      return ERROR_LABEL;
    default:
      // The next download must not be compared with this one's percentages.
      percentValuesInTime.clear();
      return "";
  }
}

void LoadingBarMediator::Inject(mediation::Injector& injector) { translation_ = injector.Find<ITranslationService>(); }

void LoadingBarMediator::OnRegister() {
  LoadingBarView& bar = view();
  subscriptions.Listen(dispatcher(), FrameworkEvents::START_GAME, [this] { view().Show(); });
  subscriptions.Listen(dispatcher(), FrameworkEvents::BEFORE_SCENE_OPEN, [this](const BeforeSceneOpenEventData& data) {
    if (data.showLoader) view().Show();
  });
  subscriptions.Listen(dispatcher(), FrameworkEvents::DOWNLOADING_PROGRESS,
                       [this](const DownloadingProgressEventData& data) { DownloadProgress(data); });
  subscriptions.Subscribe(bar.engine().scenes().sceneLoaded,
                          [this](engine::Scene&, engine::LoadSceneMode) { view().FinishLoaderWithHide(); });
  subscriptions.Subscribe(bar.CloseTheScene, [] {
    // Only a loader opened as a scene of its own has to be unloaded; nothing waits for the
    // unloading to end.
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !settings->useLoadingSceneNotTemplate || settings->loaderScene.empty()) return;
    if (SceneController* controller = SceneController::Instance())
      (void)controller->UnloadScene(SceneController::NormalizeScenePath(settings->loaderScene.ScenePath()));
  });
  bar.Hide();
}

void LoadingBarMediator::DownloadProgress(const DownloadingProgressEventData& data) {
  const int second = static_cast<int>(view().engine().time().time);
  const std::string label = LineFor(percentValuesInTime_, second, data);
  if (label.empty()) {
    view().HideInfoPanel();
    return;
  }
  // Without a translation service the label itself is shown; it holds no placeholder, so the
  // replacement below leaves it alone.
  std::string text = translation_ ? translation_->Translate(label).ToString() : label;
  if (label == DOWNLOADING_LABEL)
    if (const auto at = text.find("<percent>"); at != std::string::npos) text.replace(at, 9, WholePercent(data.percent));
  view().ShowInfoPanel(text);
}

}  // namespace orvo
