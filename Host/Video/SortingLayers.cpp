/*
 * Turns the layer names of a content folder into drawing positions, a name's index being its
 * position. ForContent reads each folder's file once and keeps the list for the process; the
 * constructor guarantees that "Default" exists, so defaultLayer_ is a valid index.
 */
#include "Host/Video/SortingLayers.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "Host/Core/ContentFile.h"
#include "Host/Core/ContentValue.h"

namespace host {

SortingLayers::SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {
  // Inserting in front shifts the others: a list of just "Back" becomes "Default" 0, "Back" 1.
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
  // If reading throws, the slot stays null and the next call reads the file again.
  auto& slot = loaded[contentDir];
  if (slot) return *slot;
  const std::string file = contentDir + "/Sprites/sorting-layers.json";
  std::vector<std::string> names;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    const nlohmann::json j = ReadContentFile(file);
    const ContentValue top(j, file);
    if (!top.Has("sortingLayers") || !j["sortingLayers"].is_array())
      top.Fail("expected { \"sortingLayers\": [NAME, ...] }, back to front");
    const ContentValue list = top["sortingLayers"];
    list.ExpectList(0, 255);
    for (const ContentValue& n : list.Items()) names.push_back(n.Text());
  }
  slot = std::make_unique<SortingLayers>(std::move(names));
  return *slot;
}

}  // namespace host
