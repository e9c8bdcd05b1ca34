#pragma once
// The keys of the mediation dispatcher. Each constant's text is its own name, so a key read in a
// log line is the identifier to search for.
namespace orvo {

struct FrameworkEvents {
  static constexpr const char* SHOW_MAIN_MENU = "SHOW_MAIN_MENU";
  static constexpr const char* ON_CLICK_NEW_GAME = "ON_CLICK_NEW_GAME";
  static constexpr const char* USER_WANTS_TO_START_GAME = "USER_WANTS_TO_START_GAME";
  static constexpr const char* START_GAME = "START_GAME";
  static constexpr const char* VOLUME_CHANGE = "VOLUME_CHANGE";
  static constexpr const char* BEFORE_SCENE_OPEN = "BEFORE_SCENE_OPEN";
  static constexpr const char* CORRUPTED_SAVE_GAME_OCCURED = "CORRUPTED_SAVE_GAME_OCCURED";
  static constexpr const char* USER_OPENED_HINT = "USER_OPENED_HINT";
  static constexpr const char* USER_OPENED_LINK = "USER_OPENED_LINK";
  static constexpr const char* ON_BEFORE_SAVE = "ON_BEFORE_SAVE";
  static constexpr const char* DOWNLOADING_PROGRESS = "DOWNLOADING_PROGRESS";
  static constexpr const char* HANDLED_EXCEPTION_OCCURED = "HANDLED_EXCEPTION_OCCURED";
  static constexpr const char* POPUP_OPENED = "POPUP_OPENED";
  static constexpr const char* POPUP_CLOSED = "POPUP_CLOSED";
};

}  // namespace orvo
