#pragma once
// The JSON request bodies the server reads, each by one function: what a route acts on, checked
// whole (types, ranges and the rules of keys and names) before anything is kept. A body that
// breaks a rule throws ApiError with the code the client gets.

#include <cstddef>
#include <optional>
#include <string>

namespace server {

/// The most bytes a JSON request body may have.
inline constexpr size_t kMostBodyBytes = 64 * 1024;
/// A device key is the game's own random text: long enough to be unguessable, short enough to cap.
inline constexpr size_t kShortestDeviceKey = 32;
inline constexpr size_t kLongestDeviceKey = 128;

/// POST /v1/sign-in.
struct SignInBody {
  std::string deviceKey;
  std::optional<std::string> name;  ///< a display name to set at once
};

/// POST /v1/me/achievements.
struct AchievementReport {
  std::string id;         ///< one of the twelve achievement ids
  double progress = 0;    ///< 0 to 100
};

SignInBody ReadSignInBody(const std::string& body);
/// PUT /v1/me/name: the name.
std::string ReadNameBody(const std::string& body);
AchievementReport ReadAchievementBody(const std::string& body);

}  // namespace server
