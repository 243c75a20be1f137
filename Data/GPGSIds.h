/*
 * Gives the identifiers of the achievements and leaderboards as compile-time strings, so that
 * callers name a constant instead of repeating the text.
 */
#pragma once
// The ids the game service issued for our achievements and leaderboards; the same ids are in
// Content/Service/game-service.json, the service's configuration.

struct GPGSIds {
  // Static constexpr members are implicitly inline, so several sources can include this header
  // without a separate definition.
  static constexpr const char* achievement_you_win = "BDRIFTACH000000001";
  static constexpr const char* achievement_the_town = "BDRIFTACH000000002";
  static constexpr const char* achievement_sea_side = "BDRIFTACH000000003";
  static constexpr const char* achievement_city_life = "BDRIFTACH000000004";
  static constexpr const char* achievement_steam_locomotive_unlocked = "BDRIFTACH000000005";
  static constexpr const char* achievement_mossy_village = "BDRIFTACH000000006";
  static constexpr const char* achievement_mines_by_the_coast = "BDRIFTACH000000007";
  static constexpr const char* achievement_nightlife = "BDRIFTACH000000008";
  static constexpr const char* achievement_highspeed_drifter_unlocked = "BDRIFTACH000000009";
  static constexpr const char* achievement_green_village = "BDRIFTACH000000010";
  static constexpr const char* achievement_east_coast = "BDRIFTACH000000011";
  static constexpr const char* achievement_city_d = "BDRIFTACH000000012";
  // The numbering starts again at 1 here, so only the letters ACH or LBD tell the first
  // achievement from the first leaderboard.
  static constexpr const char* leaderboard_double_handcart = "BDRIFTLBD000000001";
  static constexpr const char* leaderboard_steam_locomotive = "BDRIFTLBD000000002";
  static constexpr const char* leaderboard_highspeed_drifter = "BDRIFTLBD000000003";
};
