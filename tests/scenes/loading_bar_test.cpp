// The download line under the loading bar, second by second of the game clock.
#include "scenes/loading_bar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/event_data.h"

namespace orvo {
namespace {

DownloadingProgressEventData Progress(float percent, AsyncOperationStatus status = AsyncOperationStatus::None) {
  DownloadingProgressEventData data(status);
  data.percent = percent;
  return data;
}

TEST(LoadingBar, ADownloadStalledForNineSecondsShowsTheNoInternetLineUntilItMovesAgain) {
  struct Step {
    int second;
    float percent;
    AsyncOperationStatus status;
    const char* line;
  };
  const char* const progress = LoadingBarMediator::DOWNLOADING_LABEL;
  const char* const stalled = LoadingBarMediator::NO_INTERNET_LABEL;
  const Step steps[] = {
      {1, 0.10f, AsyncOperationStatus::None, progress},
      {2, 0.20f, AsyncOperationStatus::None, progress},
      {3, 0.37f, AsyncOperationStatus::None, progress},
      // Several reports in one second: the first percentage of it is the one kept.
      {3, 0.37f, AsyncOperationStatus::None, progress},
      {8, 0.37f, AsyncOperationStatus::None, progress},
      {11, 0.37f, AsyncOperationStatus::None, progress},
      {12, 0.37f, AsyncOperationStatus::None, stalled},
      {12, 0.3705f, AsyncOperationStatus::None, stalled},  // a move of less than 0.001 is none
      {13, 0.45f, AsyncOperationStatus::None, progress},
      {14, 0.45f, AsyncOperationStatus::Failed, LoadingBarMediator::ERROR_LABEL},
      {15, 1.0f, AsyncOperationStatus::Succeeded, ""},
      // Emptied by the success: nothing from before counts.
      {21, 0.37f, AsyncOperationStatus::None, progress},
  };
  std::map<int, float> seen;
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << "second " << step.second << " at " << step.percent);
    EXPECT_EQ(LoadingBarMediator::LineFor(seen, step.second, Progress(step.percent, step.status)), step.line);
  }
  EXPECT_EQ(seen, (std::map<int, float>{{21, 0.37f}}));
}

}  // namespace
}  // namespace orvo
