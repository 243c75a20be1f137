#pragma once
// A run's end as its listeners hear it, once per run, at the crash (or the player's quit), after
// the controller has taken the crash into its clock and the progress, before the progress is saved.

#include "Scripts/Utils/Signal.h"

struct RunEnded {
  int train = 0;       ///< the run's train, 0-2
  float time = 0;      ///< the run's clock at its end
  float record = -1;   ///< the train's best time now: the run's own when it beat the old one
  bool best = false;   ///< the run beat the train's best time
  bool demo = false;   ///< a demo of the title: nothing of it is the player's
};

/// Who hears a run's end, in this order whoever subscribed first.
enum class RunEndListener {
  Sound,         ///< the run's music turns to its lose variant
  Service,       ///< the game service gets the train's best time
  Achievements,  ///< the "New record!" banner
  Display,       ///< the HUD's clock and retry prompt
};

using RunEndSignal = Signal<RunEnded>;
