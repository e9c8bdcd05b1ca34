#pragma once
// The dialog service: prints a text as the only speech bubble on screen, word-wrapped for the
// bubble, over the scene object named "DialogOriginPoint" (wherever the scene's camera shows it,
// in the bubble display's own camera), until something clears it.
#include <string_view>

#include "services/dialog_service.h"

namespace orvo {

namespace engine {
class Engine;
}  // namespace engine

class MainSceneDialogService final : public IDialogService {
 public:
  static constexpr int BREAK_LINE_THRESHOLD = 35;
  static constexpr int MAX_WORD_LENGHT_SUPPORTED = 35;
  static constexpr std::string_view DIALOG_ORIGIN_POINT = "DialogOriginPoint";

  // The engine must outlive the service.
  explicit MainSceneDialogService(engine::Engine& engine) : engine_(engine) {}

  // Logs an error and shows nothing when the game has no speech-bubble display.
  void Print(const TranslatedString& dialogText) override;

 private:
  engine::Engine& engine_;
};

}  // namespace orvo
