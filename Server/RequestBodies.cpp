#include "Server/RequestBodies.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Server/ApiError.h"
#include "Server/Catalogue.h"
#include "Server/DisplayName.h"

namespace server {

namespace {

using nlohmann::json;

json ParseBody(const std::string& text) {
  if (text.size() > kMostBodyBytes)
    throw ApiError(413, "body_too_large", "a JSON body is at most " + std::to_string(kMostBodyBytes) + " bytes");
  json body = json::parse(text, nullptr, false);
  if (body.is_discarded() || !body.is_object())
    throw ApiError(400, "bad_json", "the request body is no JSON object");
  return body;
}

std::string StringField(const json& body, const char* name) {
  const auto it = body.find(name);
  if (it == body.end() || !it->is_string())
    throw ApiError(400, "bad_field", std::string("the request needs \"") + name + "\" as a string");
  return it->get<std::string>();
}

std::optional<std::string> OptionalStringField(const json& body, const char* name) {
  if (!body.contains(name)) return std::nullopt;
  return StringField(body, name);
}

std::string CheckedName(const std::string& name) {
  if (const auto problem = DisplayNameProblem(name)) throw ApiError(400, "bad_name", *problem);
  return name;
}

bool IsDeviceKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string CheckedDeviceKey(const std::string& key) {
  bool ok = key.size() >= kShortestDeviceKey && key.size() <= kLongestDeviceKey;
  for (char c : key) ok = ok && IsDeviceKeyCharacter(c);
  if (!ok)
    throw ApiError(400, "bad_device_key",
                   "a device key has " + std::to_string(kShortestDeviceKey) + " to " +
                       std::to_string(kLongestDeviceKey) + " letters, digits, '-' or '_'");
  return key;
}

}  // namespace

SignInBody ReadSignInBody(const std::string& text) {
  const json body = ParseBody(text);
  SignInBody r;
  r.deviceKey = CheckedDeviceKey(StringField(body, "device_key"));
  r.name = OptionalStringField(body, "name");
  if (r.name) CheckedName(*r.name);
  return r;
}

std::string ReadNameBody(const std::string& text) { return CheckedName(StringField(ParseBody(text), "name")); }

AchievementReport ReadAchievementBody(const std::string& text) {
  const json body = ParseBody(text);
  AchievementReport r;
  r.id = StringField(body, "id");
  if (!IsOneOf(r.id, kAchievementIds)) throw ApiError(404, "unknown_achievement", "there is no achievement " + r.id);
  const auto progress = body.find("progress");
  if (progress == body.end() || !progress->is_number() || !std::isfinite(progress->get<double>()) ||
      progress->get<double>() < 0 || progress->get<double>() > 100)
    throw ApiError(400, "bad_field", "the request needs \"progress\" as a number from 0 to 100");
  r.progress = progress->get<double>();
  return r;
}

}  // namespace server
