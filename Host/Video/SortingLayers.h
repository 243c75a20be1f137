#pragma once
// The named sorting layers in drawing order, from Content/Sprites/sorting-layers.json.

#include <string>
#include <vector>

namespace host {

class SortingLayers {
 public:
  /// Reads the list of a content folder (a missing file gives just "Default"); throws
  /// ContentError when the file is malformed.
  static const SortingLayers& ForContent(const std::string& contentDir);
  /// Builds a list from names, back to front; "Default" is added first when missing.
  explicit SortingLayers(std::vector<std::string> names);

  /// Drawing position of a layer name; -1 when there is no such layer.
  int Find(const std::string& name) const;
  /// Drawing position of "Default".
  int defaultLayer() const { return defaultLayer_; }
  /// The names, back to front.
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  int defaultLayer_ = 0;
};

}  // namespace host
