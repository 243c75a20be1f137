#pragma once
// The tags the game finds its objects by. Scenes and templates write the same text in their
// "tag" fields: a tag renamed here must be renamed there.

#include "Host/Video/Camera.h"

struct Tags {
  static constexpr const char* train = "Train";            ///< the train body the bogies hang on
  static constexpr const char* player = "Player";          ///< each of the train's two bogies
  static constexpr const char* logic = "Logic";            ///< the controller's object
  static constexpr const char* level = "Level";            ///< the line's generator
  static constexpr const char* start = "Start";            ///< the preset the line starts from
  static constexpr const char* background = "Background";  ///< the scenery's generator beside the line
  static constexpr const char* water = "Water";            ///< the water under the run's camera
  static constexpr const char* control = "Control";        ///< the run's pads; in the credits, the trailer's brake zone
  static constexpr const char* finish = "Finish";          ///< the credits' zone that wrecks the trailer train
  static constexpr const char* respawn = "Respawn";        ///< the menu's world selector
  static constexpr const char* mainCamera = host::Camera::kMainTag;  ///< the camera the game looks through
};
