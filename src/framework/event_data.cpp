#include "framework/event_data.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include <fmt/format.h>

namespace orvo {

namespace {

constexpr std::int64_t BYTES_PER_MEBIBYTE = 1024 * 1024;

std::string_view BooleanText(bool value) { return value ? "True" : "False"; }

// Whole percent of a fraction in the invariant culture's form: rounded half away from zero,
// thousands grouped with ",", a space before the sign; the non-finite values print their symbol
// alone. A float times 100 is exact in a double, so the rounding sees the exact value.
std::string WholePercent(float fraction) {
  if (std::isnan(fraction)) return "NaN";
  if (std::isinf(fraction)) return fraction > 0 ? "Infinity" : "-Infinity";
  const double rounded = std::round(static_cast<double>(fraction) * 100.0);
  const std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
  std::string text = std::signbit(rounded) ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text + " %";
}

std::int64_t WholeMebibytes(std::int64_t bytes) {
  const std::int64_t quotient = bytes / BYTES_PER_MEBIBYTE;
  return bytes % BYTES_PER_MEBIBYTE < 0 ? quotient - 1 : quotient;
}

}  // namespace

StartGameOption UserWantsToStartGameEventData::GetAction() const {
  if (clearSaveGame.value_or(false)) return StartGameOption::StartNewGame;
  if (chapter != nullptr) return StartGameOption::ResetAtChapter;
  return StartGameOption::Load;
}

std::string UserWantsToStartGameEventData::ToString() const {
  return "User wants to start game data: " + StartGameOptionName(GetAction());
}

std::string BeforeSceneOpenEventData::ToString() const {
  return fmt::format("Before scene open data {} with loader {}", SceneTypeName(sceneType), BooleanText(showLoader));
}

std::string DownloadingProgressEventData::ToString() const {
  return fmt::format("DownloadingProgressEventData,{},{}", WholePercent(percent), WholeMebibytes(size));
}

std::string UserOpenedHintEventData::ToString() const { return "hint " + hintName; }

}  // namespace orvo
