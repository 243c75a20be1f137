#pragma once
// The build indices of the game's scenes, in the order of Content/Scenes/scenes.json.

struct SceneIndex {
  static constexpr int splash = 0;   ///< the studio's splash and the intro comic
  static constexpr int title = 1;    ///< "press to start"
  static constexpr int menu = 2;     ///< train and world choice
  static constexpr int game = 3;     ///< a run
  static constexpr int credits = 4;  ///< the trailer train under the credits
};
