#pragma once
// Notes how a run ends, for the run report, before the wreck reaches the controller's Lose().

#include "Scripts/Logic.h"

/// Records `cause` with the run recorder unless the run already ended or another cause came first.
inline void NoteEndCause(Logic* l, const char* cause) {
  if (l && l->clock().state() == Logic::GameState::Playing) l->recorder().NoteCause(cause);
}
