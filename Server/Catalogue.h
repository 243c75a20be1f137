#pragma once
// The achievements and leaderboards the service keeps: the game's own ids (Data/GPGSIds.h).

#include <array>
#include <string>

#include "Data/GPGSIds.h"

namespace server {

/// The twelve achievement ids, by index (world + 4 x train; 0 is the win).
inline constexpr std::array<const char*, 12> kAchievementIds = {
    GPGSIds::achievement_you_win,        GPGSIds::achievement_the_town,
    GPGSIds::achievement_sea_side,       GPGSIds::achievement_city_life,
    GPGSIds::achievement_steam_locomotive_unlocked, GPGSIds::achievement_mossy_village,
    GPGSIds::achievement_mines_by_the_coast, GPGSIds::achievement_nightlife,
    GPGSIds::achievement_highspeed_drifter_unlocked, GPGSIds::achievement_green_village,
    GPGSIds::achievement_east_coast,     GPGSIds::achievement_city_d};

/// The three train boards, by train.
inline constexpr std::array<const char*, 3> kTrainBoardIds = {
    GPGSIds::leaderboard_double_handcart, GPGSIds::leaderboard_steam_locomotive,
    GPGSIds::leaderboard_highspeed_drifter};

/// Whether `id` is one of `ids`.
template <size_t N>
bool IsOneOf(const std::string& id, const std::array<const char*, N>& ids) {
  for (const char* known : ids)
    if (id == known) return true;
  return false;
}

}  // namespace server
