#pragma once
// Payload records of the dispatcher keys. Plain records: every field public, no behaviour beyond
// the start option and the text forms the log and analytics print.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "framework/event_types.h"

namespace orvo {

class Chapter;
class Hint;

// The scene with which the game starts or resumes.
struct StartGameEventData {
  std::string scenePath;
  SceneType sceneType = SceneType::MainMenu;
};

// What the user asked for on the start screen or in chapter select.
struct UserWantsToStartGameEventData {
  // Start at a chapter; the clear flag stays absent.
  explicit UserWantsToStartGameEventData(const Chapter* chapter) : chapter(chapter) {}
  // Start anew or resume; no chapter.
  explicit UserWantsToStartGameEventData(std::optional<bool> clearSaveGame) : clearSaveGame(clearSaveGame) {}

  // A true clear flag wins over a chapter; without either the saved game is loaded.
  StartGameOption GetAction() const;
  std::string ToString() const;

  const Chapter* chapter = nullptr;
  std::optional<bool> clearSaveGame;
};

// A scene is about to open, with or without the loading bar.
struct BeforeSceneOpenEventData {
  bool showLoader = false;
  SceneType sceneType = SceneType::MainMenu;

  std::string ToString() const;
};

// Progress of a scene-bundle download; the status comes first, progress is filled in afterwards.
struct DownloadingProgressEventData {
  explicit DownloadingProgressEventData(AsyncOperationStatus asyncOperationStatus)
      : asyncOperationStatus(asyncOperationStatus) {}

  // "DownloadingProgressEventData,<percent>,<MiB>": the fraction as a whole percentage written
  // with a space before the sign ("50 %", as the invariant culture prints it, with "," between
  // thousands), and the size in whole mebibytes, rounded down.
  std::string ToString() const;

  float percent = 0;      // 0 to 1
  std::int64_t size = 0;  // bytes to download
  AsyncOperationStatus asyncOperationStatus;
};

// The raw contents of a save file that could not be read.
struct CorruptedSaveGameOccuredEventData {
  std::string fileContents;
};

// An error that was caught and handled.
struct HandledExceptionOccuredEventData {
  std::exception_ptr exc;
};

// A hint the user opened in the pager. Hints are defined above this layer, so the opener hands
// over the hint's asset name with it: the name is what the text form and analytics print.
struct UserOpenedHintEventData {
  const Hint* hint = nullptr;
  std::string hintName;

  std::string ToString() const;
};

// A link the user opened.
struct UserOpenedLinkEventData {
  std::string context;
  LinkType type = LinkType::NotSpecified;
  OrvoGamesSeries targetGame = OrvoGamesSeries::Marrowlight;
};

// A popup window was shown.
struct PopupOpenedEventData {
  std::string title;
};

// A popup window was closed.
struct PopupClosedEventData {
  std::string title;
};

}  // namespace orvo
