#include "Host/Video/SortingLayers.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "Host/Core/ContentError.h"

namespace host {

SortingLayers::SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {
  if (Find("Default") < 0) names_.insert(names_.begin(), "Default");
  defaultLayer_ = Find("Default");
}

int SortingLayers::Find(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

const SortingLayers& SortingLayers::ForContent(const std::string& contentDir) {
  static std::map<std::string, std::unique_ptr<SortingLayers>> loaded;
  auto& slot = loaded[contentDir];
  if (slot) return *slot;
  const std::string file = contentDir + "/Sprites/sorting-layers.json";
  std::vector<std::string> names;
  if (std::filesystem::exists(file)) {
    std::ifstream in(file);
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
      throw ContentError(file + ": not valid JSON (" + e.what() + ")");
    }
    if (!j.is_object() || !j.contains("sortingLayers") || !j["sortingLayers"].is_array())
      throw ContentError(file + ": expected { \"sortingLayers\": [NAME, ...] }, back to front");
    for (const auto& n : j["sortingLayers"]) {
      if (!n.is_string()) throw ContentError(file + ": sorting layer names must be texts, not " + n.dump());
      names.push_back(n.get<std::string>());
    }
    if (names.size() > 255) throw ContentError(file + ": at most 255 sorting layers");
  }
  slot = std::make_unique<SortingLayers>(std::move(names));
  return *slot;
}

}  // namespace host
