#pragma once
// The bob and sway that the parallax layers and the water share: a vertical drift that follows
// the two switch requests and the music's beat, and a sideways swing that dies out after a crash.

struct SwitchBob {
  float controlDeltaY = 0;  ///< smoothed mean of the two switch requests
  float deltaY = 0;         ///< smoothed vertical bob

  /// Smooths both values one frame towards the requests and the groove `g`.
  void Step(int frontState, int backState, float g, float frameTime);
  /// Sideways swing `sinceCrash` seconds after a crash: one cycle every 2 s, fading out over 3 s.
  static float Sway(float sinceCrash);
};
