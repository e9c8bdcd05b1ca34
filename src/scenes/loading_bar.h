#pragma once
// The loading bar that covers the screen while a game starts or a scene opens with the loader, and
// the line under it that follows a scene's download: its percentage, a no-internet line once the
// percentage has stood still for SECONDS_DELAY seconds, an error line when the download fails.
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class Animator;
class GameObject;
class RichText;
}  // namespace engine

class ITranslationService;
struct DownloadingProgressEventData;

class LoadingBarView final : public mediation::View {
 public:
  static constexpr std::string_view SHOW = "show";
  static constexpr std::string_view LOADING_PROGRESS = "loading progress";

  using View::View;
  std::string_view TypeName() const override { return "LoadingBarView"; }

  engine::Event<> CloseTheScene;
  engine::Handle<engine::GameObject> infoPanelParent;
  engine::Handle<engine::RichText> infoPanel;

  void Show();
  void Hide();
  void FinishLoaderWithHide();
  void ShowInfoPanel(const std::string& text);
  void HideInfoPanel();
  // Called by the end of the bar's hide animation.
  void LoadingHasFinishedCloseTheScene() { CloseTheScene(); }
  bool IsShown() const;

 protected:
  void Awake() override { HideInfoPanel(); }
  bool WantsUpdate() const override { return false; }

 private:
  engine::Animator* animator() const;
};

class LoadingBarMediator final : public mediation::MediatorOf<LoadingBarView> {
 public:
  static constexpr int SECONDS_DELAY = 9;
  static constexpr const char* DOWNLOADING_LABEL = "label.downloading";
  static constexpr const char* NO_INTERNET_LABEL = "label.downloading.no_internet";
  static constexpr const char* ERROR_LABEL = "label.downloading.error";

  // Which line a download's progress shows at the whole second `second` of the game clock: the
  // label, or empty for none. Records the percentage first seen in that second.
  static std::string LineFor(std::map<int, float>& percentValuesInTime, int second, const DownloadingProgressEventData& data);

  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

  void DownloadProgress(const DownloadingProgressEventData& data);

 private:
  ITranslationService* translation_ = nullptr;
  std::map<int, float> percentValuesInTime_;
};

}  // namespace orvo
